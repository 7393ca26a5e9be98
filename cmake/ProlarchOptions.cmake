# Warning and sanitizer flags shared by every target of the project.
add_compile_options(-Wall -Wextra)
# With optimisation, g++ 12 reports -Wrestrict and -Wmaybe-uninitialized inside the standard
# library's inlined string, optional and variant code (false positives of that release); the
# unoptimised build, where -Werror holds, never reports them. The release build stays silent.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()
if(PROLARCH_WERROR)
  add_compile_options(-Werror)
endif()
if(PROLARCH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(PROLARCH_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# prolarch_link_platform_strings(<target>): every deliverable carries the string table and
# the debug sink whole, and exports them, so that one copy serves the whole process.
function(prolarch_link_platform_strings target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,prolarch_strings>")
  target_link_libraries(${target} PUBLIC prolarch_platform_headers)
endfunction()

# prolarch_forbid_link(<target> <library>): the configuration fails when <target> links
# <library>, directly or through any library it links. Checked once every target is known.
function(prolarch_forbid_link target library)
  # A deferred call reads its arguments when it runs: write the values into it now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL _prolarch_check_forbidden_link \"${target}\" \"${library}\")")
endfunction()

function(_prolarch_check_forbidden_link target library)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" current "${current}")
    if(current IN_LIST seen OR current MATCHES "\\$<")
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL library)
      message(FATAL_ERROR "${target} must not link ${library}")
    endif()
    if(TARGET ${current})
      get_target_property(aliased ${current} ALIASED_TARGET)
      if(aliased)
        list(APPEND pending ${aliased})
      endif()
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libraries ${current} ${property})
        if(libraries)
          list(APPEND pending ${libraries})
        endif()
      endforeach()
    endif()
  endwhile()
endfunction()

# prolarch_forbid_includes(<folder> ALLOW <folder>...): the configuration fails when a header or
# source of <folder> (its tests aside) includes a quoted header of a folder other than those
# allowed, so a library cannot reach up a layer through a header while linking nothing of it.
# The files are configure dependencies: a changed include is checked at the next build.
function(prolarch_forbid_includes folder)
  cmake_parse_arguments(arg "" "" "ALLOW" ${ARGN})
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${folder}/*.h" "${folder}/*.cpp")
  list(FILTER files EXCLUDE REGEX "/tests/")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" included "${line}")
      if(NOT included IN_LIST arg_ALLOW)
        message(FATAL_ERROR "${file} includes a header of ${included}/: only ${arg_ALLOW} may be included there")
      endif()
    endforeach()
  endforeach()
endfunction()
