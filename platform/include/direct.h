// The Windows runtime's working-directory query, which the command uses for
// relative output paths, for building and testing on a POSIX host.
#ifndef ORVEX_PLATFORM_DIRECT_H
#define ORVEX_PLATFORM_DIRECT_H

// Copies the working directory into the caller's buffer of maxlen bytes and
// returns buffer; null (errno set) when it cannot be read or does not fit
// with its terminating zero. Tests can make it report a text of their choice
// or fail (orvex_platform/Faults.h). A null buffer, which the runtime would
// fill with a block of its own, is not supported.
char* _getcwd(char* buffer, int maxlen);

#endif
