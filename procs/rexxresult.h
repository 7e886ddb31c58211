// Giving a text back to the interpreter: in the buffer it supplied when the
// text and its terminating zero fit, else in one from its own allocator,
// which the interpreter then frees.
#pragma once

#include <QByteArray>

// The whole interface, so that every file of ours sees the same header.
#define INCL_REXXSAA
#include <rexxsaa.h>

void setRexxResult(RXSTRING &target, const QByteArray &text);
