#pragma once

#include <xcb/xcb.h>

#include <QGuiApplication>

/// The program's connection to the X server when it draws on one, else null
/// (the offscreen platform answers for X too, without a connection). GUI
/// thread only.
inline xcb_connection_t* XConnection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}
