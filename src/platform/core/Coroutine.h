#pragma once
// The C++20 coroutine types, under std:: on every standard library the game builds with. The
// browser build's library (libc++ 13) still keeps them in std::experimental only; its compiler
// accepts them from there, so this header names them in std:: for the code that uses them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
