#pragma once
// The user's locale, so that a UTF-8 terminal gets Unicode glyphs.
namespace velmor {

// Takes the locale from the environment (LC_ALL, LC_CTYPE, LANG). When that locale is not
// installed but asks for UTF-8 (LANG=en_US.UTF-8 on a machine without it, a common case in
// containers), C.UTF-8 stands in, which glibc always has.
void UseTheUsersLocale();

}  // namespace velmor
