#pragma once
// Closes a run-time folder search on every way out of the scope.

#include "rtl/SysUtils.h"

class SearchCloser {
public:
    explicit SearchCloser(TSearchRec& F) : F(F) {}
    SearchCloser(const SearchCloser&) = delete;
    SearchCloser& operator=(const SearchCloser&) = delete;
    ~SearchCloser() { FindClose(F); }

private:
    TSearchRec& F;
};
