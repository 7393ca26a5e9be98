# Warning and sanitizer flags shared by every target of the project.
add_compile_options(-Wall -Wextra)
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
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/platform/strings/include)
endfunction()
