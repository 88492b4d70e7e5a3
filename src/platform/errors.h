// Win32 error numbers that components keep for their callers (GetError).
#pragma once

#include "platform/types.h"

enum : DWORD {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_PATH_NOT_FOUND = 3,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_NOT_ENOUGH_MEMORY = 8,
    ERROR_NO_MORE_FILES = 18,
    ERROR_WRITE_FAULT = 29,
    ERROR_READ_FAULT = 30,
    ERROR_GEN_FAILURE = 31,
    ERROR_HANDLE_EOF = 38,
    ERROR_NOT_SUPPORTED = 50,
    ERROR_FILE_EXISTS = 80,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_OPEN_FAILED = 110,
    ERROR_DISK_FULL = 112,
    ERROR_INSUFFICIENT_BUFFER = 122,
    ERROR_NEGATIVE_SEEK = 131,
    ERROR_BAD_PATHNAME = 161,
    ERROR_ALREADY_EXISTS = 183,
    ERROR_FILENAME_EXCED_RANGE = 206,
    ERROR_NO_DATA = 232,
    ERROR_FILE_INVALID = 1006,
    ERROR_CANCELLED = 1223,
    ERROR_FILE_CORRUPT = 1392,
    ERROR_INVALID_INDEX = 1413,
};

// The calling thread's last error, for free functions that report through it.
inline DWORD& LastErrorSlot()
{
    thread_local DWORD error = ERROR_SUCCESS;
    return error;
}
inline DWORD GetLastError() { return LastErrorSlot(); }
inline void SetLastError(DWORD error) { LastErrorSlot() = error; }
