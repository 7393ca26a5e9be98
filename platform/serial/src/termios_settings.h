#pragma once
#include <termios.h>

#include <prolarch/platform/serial_port.h>

// Line settings to and from a terminal's settings, for the port to apply and read back.
// Raw mode always; the modem-line controls are not part of the terminal settings.
bool ToTermios(const DCB& settings, termios& tio);
bool FromTermios(const termios& tio, DCB& settings);
