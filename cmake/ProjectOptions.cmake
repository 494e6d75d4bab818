# One options target for all of our own code.
add_library(tessaly_options INTERFACE)
target_compile_features(tessaly_options INTERFACE cxx_std_20)
target_compile_options(tessaly_options INTERFACE -Wall -Wextra -pedantic)
target_compile_definitions(tessaly_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
if(TESSALY_WERROR)
  target_compile_options(tessaly_options INTERFACE -Werror)
endif()
if(TESSALY_SANITIZE)
  # Undefined behaviour ends the test instead of printing and going on.
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  target_compile_options(tessaly_options INTERFACE ${sanitizers})
  target_link_options(tessaly_options INTERFACE ${sanitizers})
  # A report needs file and line, not variables: -O1 -g1 (after the build
  # type's -O2 -g, so they win) build the instrumented code in about two
  # thirds of the time.
  target_compile_options(tessaly_options INTERFACE -O1 -g1)
endif()

include(cmake/Linker.cmake)
