# The core's layers, lowest first. Each is a static library that links only the layers below it
# and sees only their headers: its include root (in the build folder) holds links to its own
# folder and to theirs, so an include of a higher layer's header does not compile.
set(UDDERFALL_LAYERS state files view game menus)

# Says in words which file of src/ includes a header of a layer above its own. Run when the build
# is configured and as a test of the suite.
function(udderfall_check_layers source_dir)
  set(allowed "")
  set(upward "")
  foreach(layer ${UDDERFALL_LAYERS})
    list(APPEND allowed ${layer})
    file(GLOB files ${source_dir}/src/${layer}/*.h ${source_dir}/src/${layer}/*.cpp)
    foreach(file ${files})
      file(STRINGS ${file} includes REGEX "^#include \"")
      foreach(line ${includes})
        string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
        if(header MATCHES "^\\.\\./")
          list(APPEND upward "${file} reaches out of its folder with \"${header}\"")
        elseif(header MATCHES "^([a-z_]+)/")
          set(target_layer ${CMAKE_MATCH_1})
          list(FIND allowed ${target_layer} found)
          if(found EQUAL -1)
            list(APPEND upward
                 "${file} includes \"${header}\", but the ${layer} layer may use only ${allowed}")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(upward)
    list(JOIN upward "\n  " report)
    message(FATAL_ERROR "Upward includes between the core's layers (${UDDERFALL_LAYERS}, "
                        "each using only those before it):\n  ${report}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  udderfall_check_layers(${SOURCE_DIR})
  return()
endif()

udderfall_check_layers(${PROJECT_SOURCE_DIR})
set(layers_below "")
set(layer_below "")
foreach(layer ${UDDERFALL_LAYERS})
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(visible ${layers_below} ${layer})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${visible} ${root}/${visible} SYMBOLIC)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
  add_library(udderfall_${layer} STATIC ${sources})
  target_include_directories(udderfall_${layer} PUBLIC ${root})
  if(layer_below)
    target_link_libraries(udderfall_${layer} PUBLIC udderfall_${layer_below})
  endif()
  list(APPEND layers_below ${layer})
  set(layer_below ${layer})
endforeach()

# The whole core, for the front end, the tools and the tests.
add_library(udderfall_core INTERFACE)
target_link_libraries(udderfall_core INTERFACE udderfall_${layer_below})
