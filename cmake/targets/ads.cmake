# The local stand-in for the rewarded-advertisement network: a platform layer of its own (it
# implements the engine's advertisement and overlay interfaces and sees nothing else).
verdant_layer(verdant_ads FOLDERS platform/ads LINKS verdant_engine)
target_link_libraries(verdant_tests PRIVATE verdant_ads)
if(TARGET verdant_app)
  target_link_libraries(verdant_app PUBLIC verdant_ads)
endif()
