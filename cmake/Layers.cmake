# The game's layers as library targets. Each layer sees only its own folders and those of the
# layers it links, because its include root is a folder of links to just those source folders:
# an include of a layer above (or beside) it is not found and the build fails.
#
#   verdant_layer(<target> FOLDERS <folder under src>... [EXCLUDE <regex>] [LINKS <targets>...])
#
# Sources are every .cpp under the folders (but those matching EXCLUDE), found again when files
# are added. A folder that
# does not exist yet is fine: it joins the layer once it has sources.
function(verdant_layer name)
  cmake_parse_arguments(L "" "EXCLUDE" "FOLDERS;LINKS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  set(sources)
  foreach(folder ${L_FOLDERS})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_compile_options(${name} PRIVATE ${VERDANT_WARNINGS})
  if(L_LINKS)
    target_link_libraries(${name} PUBLIC ${L_LINKS})
  endif()
endfunction()

# A source file that must not compile because it includes a header of a layer it may not see.
# The test passes when the build of the probe fails for exactly that reason.
#   verdant_layer_probe(<test name> LAYER <target> INCLUDE <header> [ALLOWED])
# ALLOWED turns it round: a control that must build, so a failing probe means what it says.
function(verdant_layer_probe test)
  cmake_parse_arguments(P "ALLOWED" "LAYER;INCLUDE" "" ${ARGN})
  set(src ${CMAKE_BINARY_DIR}/layer-probes/${test}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "#include \"${P_INCLUDE}\"\nint verdant_layer_probe_${test}() { return 0; }\n")
  set(target layer_probe_${test})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${src})
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${P_LAYER},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${P_LAYER},INTERFACE_COMPILE_DEFINITIONS>)
  add_test(NAME layer_${test} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
  if(P_ALLOWED)
    set_tests_properties(layer_${test} PROPERTIES RESOURCE_LOCK verdant_build_dir)
  else()
    string(REPLACE "." "\\." pattern "${P_INCLUDE}")
    set_tests_properties(layer_${test} PROPERTIES RESOURCE_LOCK verdant_build_dir
      PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory")
  endif()
endfunction()
