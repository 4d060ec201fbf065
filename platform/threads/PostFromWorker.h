#pragma once

class QEvent;
class QObject;

/// Posts `event` (taking it) to `receiver`'s thread, as
/// QCoreApplication::postEvent does: the way a worker thread enters Qt's
/// posted-event list. Qt guards that list with a lock ThreadSanitizer cannot
/// see in the uninstrumented Qt, so its moves on the worker and on the
/// receiving thread look like races; their reports carry this function's
/// frame, by which the tests' ThreadSanitizer suppressions name them. Any
/// thread.
void PostFromWorker(QObject* receiver, QEvent* event);
