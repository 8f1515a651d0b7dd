# The areas of src/ and what each uses. An area may include the headers of
# the areas it lists, and links with their libraries; nothing else. Each list
# names the areas the area's own files include today, not everything below it:
# area_graph (cmake/CheckAreaGraph.cmake) fails on an include of an area that
# is not listed, and on a listed area that no file of the area includes, so a
# list shrinks when the last include of an area goes. The levels, lowest first:
#   0 platform     the stand-in layers (database, settings, forms, dialogs, system, sound,
#                  network, office files)
#   1 common       the common services
#   2 logdb        the log database, its schema, the QSO items and the open log
#     reference    bands, modes, entity and location databases, callsign resolution
#   3 the services, in this order: awards, reports, adif, online, qsl, interop, capture, tools, config
#   4 mainwindow   the main window, composed of the panels of the areas
#   5 app          the program's start
# Within a level an area uses only those before it. A lower area reaches a
# higher one through an interface it declares (common/Link.h).
set(VARNOKE_AREAS platform common logdb reference awards reports adif online qsl interop capture tools config mainwindow app)

set(VARNOKE_AREA_LEVEL_platform 0)
set(VARNOKE_AREA_LEVEL_common 1)
set(VARNOKE_AREA_LEVEL_logdb 2)
set(VARNOKE_AREA_LEVEL_reference 2)
foreach(service awards reports adif online qsl interop capture tools config)
  set(VARNOKE_AREA_LEVEL_${service} 3)
endforeach()
set(VARNOKE_AREA_LEVEL_mainwindow 4)
set(VARNOKE_AREA_LEVEL_app 5)

# The sub-folders of an area that are ordered, highest first: a file includes
# the area's headers only from its own sub-folder and those after it (a new
# sub-folder takes its place in the list).
set(VARNOKE_AREA_FOLDERS_mainwindow links frame commands logpage itempanels shared)

set(VARNOKE_AREA_DEPS_platform)
set(VARNOKE_AREA_DEPS_common platform)
set(VARNOKE_AREA_DEPS_logdb common platform)
set(VARNOKE_AREA_DEPS_reference logdb common platform)
set(VARNOKE_AREA_DEPS_awards reference logdb common platform)
set(VARNOKE_AREA_DEPS_reports awards reference logdb common platform)
set(VARNOKE_AREA_DEPS_adif reports awards reference logdb common platform)
set(VARNOKE_AREA_DEPS_online adif reports awards reference logdb common platform)
set(VARNOKE_AREA_DEPS_qsl online adif reports awards reference logdb common platform)
set(VARNOKE_AREA_DEPS_interop qsl online adif reports awards reference logdb common platform)
set(VARNOKE_AREA_DEPS_capture interop qsl online adif awards reference logdb common platform)
set(VARNOKE_AREA_DEPS_tools capture interop online adif reports awards reference logdb common platform)
set(VARNOKE_AREA_DEPS_config tools capture interop qsl online adif reports awards reference logdb common platform)
set(VARNOKE_AREA_DEPS_mainwindow config tools capture interop qsl online adif reports awards reference logdb common platform)
set(VARNOKE_AREA_DEPS_app mainwindow common platform)
