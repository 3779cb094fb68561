#pragma once
// Switches the C library's locale for one test and puts the old one back.

#include <clocale>
#include <string>

class LocaleGuard {
public:
    explicit LocaleGuard(const char* Name) : Saved(std::setlocale(LC_ALL, nullptr))
    {
        Ok = std::setlocale(LC_ALL, Name) != nullptr;
    }
    ~LocaleGuard() { std::setlocale(LC_ALL, Saved.c_str()); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

    bool Ok = false;

private:
    std::string Saved;
};

// Skips the test when the locale is not installed here (tools/setup makes zh_CN.GBK).
#define REQUIRE_LOCALE(guard, name)                                                      \
    LocaleGuard guard(name);                                                             \
    if (!guard.Ok) GTEST_SKIP() << "locale " << name << " is not installed (localedef -i zh_CN -f GBK zh_CN.GBK)"
