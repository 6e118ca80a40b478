#pragma once

/// Compiles a function twice, and has the loader pick the AVX2 version where the processor has it. The thread sanitizer
/// is not set up yet when the loader picks, and would crash; clang, used only for the fuzzing harnesses, cannot clone
/// templates.
#if defined(__SANITIZE_THREAD__) || defined(__clang__)
#define VELMORA_VECTORISED
#else
#define VELMORA_VECTORISED [[gnu::target_clones("avx2", "default")]]
#endif
