# The window and main loop: SDL2 for the window, events and controllers; the renderer for GL.
# lark_render is linked the way lark_engine links it (whole archive) so the two agree.
target_link_libraries(${LARK_FOLDER_TARGET} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,lark_render>" SDL2::SDL2)
