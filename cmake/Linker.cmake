# mold (scripts/deps installs it) links the many test programs in a fraction
# of the time the default linker takes, most of all under the sanitizers.
# Without it the default linker does the same job.
include(CheckLinkerFlag)
option(TESSALY_MOLD "Link with mold where it is installed" ON)
if(TESSALY_MOLD)
  check_linker_flag(CXX -fuse-ld=mold TESSALY_HAVE_MOLD)
  if(TESSALY_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
  else()
    message(STATUS "mold not found: linking with the default linker (scripts/deps installs mold)")
  endif()
endif()
