# Fails when a model includes an interface header, directly or through the headers it
# includes. Models hold the game's state and tell the interface of changes through their
# callbacks; the interface listens. An interface header is one under ui/ or one whose name
# ends in UI (a view).
# Run as: cmake -DSRC=<src folder> -P CheckModelIncludes.cmake
cmake_minimum_required(VERSION 3.25)

# The models: each stem stands for its .h and .cpp under src/.
set(models
  core/Player
  garden/Garden
  garden/GardenItemSlot
  garden/GardenPlantSlot
  garden/Plant
  garden/PlantSet
  items/BonusManager
  items/Item
  items/ItemInventory
  items/ItemSet
  plants/PlantInventory
  plants/PlantShop
  boosters/BoosterManager
  rewards/GameReward
  rewards/RewardManager
  rewards/RewardSet
  persistence/Statistics
)
set(interface_regex "^(ui/.*|.*UI)\\.h$")

# Appends the project headers that `file` includes (quoted, found under src/) to `out`.
function(project_includes file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  set(found "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(EXISTS ${SRC}/${header})
      list(APPEND found ${header})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(bad "")
foreach(model ${models})
  set(sources "")
  foreach(ext h cpp)
    if(EXISTS ${SRC}/${model}.${ext})
      list(APPEND sources ${model}.${ext})
    endif()
  endforeach()
  if(NOT sources)
    string(APPEND bad "  ${model}: listed as a model, but neither ${model}.h nor ${model}.cpp exists\n")
  endif()
  foreach(source ${sources})
    # Walk the includes breadth first, remembering how each header was reached.
    set(seen ${source})
    set(queue ${source})
    set(via_${source} "${source}")
    while(queue)
      list(POP_FRONT queue current)
      project_includes(${SRC}/${current} headers)
      foreach(header ${headers})
        if(header IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${header})
        set(via_${header} "${via_${current}} -> ${header}")
        if(header MATCHES "${interface_regex}")
          string(APPEND bad "  ${via_${header}}\n")
        else()
          list(APPEND queue ${header})
        endif()
      endforeach()
    endwhile()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "models that include an interface header:\n${bad}")
endif()
list(LENGTH models count)
message(STATUS "none of the ${count} models includes an interface header")
