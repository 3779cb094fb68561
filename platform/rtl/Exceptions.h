#pragma once
// The run-time library's exceptions.

#include <exception>
#include "rtl/AnsiString.h"

class Exception : public std::exception {
public:
    explicit Exception(AnsiString Message) : Message(std::move(Message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    AnsiString Message;  // in the system code page
};

// Silent exception: ends a handler without any display.
class EAbort : public Exception { using Exception::Exception; };

// A failed change of the current directory and other run-time I/O errors.
class EInOutError : public Exception {
public:
    EInOutError(int ErrorCode, AnsiString Message) : Exception(std::move(Message)), ErrorCode(ErrorCode) {}
    int ErrorCode;  // Windows error code
};

// "File not found" 2, "Invalid filename" 3, "Too many open files" 4,
// "File access denied" 5, "I/O error %d" otherwise.
AnsiString InOutErrorText(int ErrorCode);

class EStreamError : public Exception { using Exception::Exception; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EStringListError : public Exception { using Exception::Exception; };
class EListError : public Exception { using Exception::Exception; };
