#include "platform/threads/PostFromWorker.h"

#include <QCoreApplication>

namespace {

// A call of its own: ThreadSanitizer's stack of an access inside Qt shows
// the caller of the innermost instrumented function, so it is through this
// call that PostFromWorker appears in the reports of Qt's list.
[[gnu::noinline]] void Post(QObject* receiver, QEvent* event) { QCoreApplication::postEvent(receiver, event); }

}  // namespace

void PostFromWorker(QObject* receiver, QEvent* event) { Post(receiver, event); }
