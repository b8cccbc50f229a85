# The fuzz preset links the sanitizers' shared runtime (the modules are shared libraries,
# and one runtime must serve them all); every program finds it through its run path.
if(FT_FUZZ)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
                  OUTPUT_VARIABLE ft_asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(ft_asan_dir "${ft_asan_runtime}" DIRECTORY)
  add_link_options("-Wl,-rpath,${ft_asan_dir}")
endif()
