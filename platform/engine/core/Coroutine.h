#pragma once
// The coroutine library under its standard names. The web build's libc++ (emscripten's, before
// LLVM 14's library) has it only as <experimental/coroutine>, and its clang looks the traits up
// there; the standard names are made to refer to the same types, so code writes std:: everywhere.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
