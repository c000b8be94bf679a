# The TOrvikLiquidIndicator widget on top of the display engine.
add_library(sorvo_display STATIC
  OrvikLiquidIndicator.h OrvikLiquidIndicator.cpp
  IndicatorAccessible.h IndicatorAccessible.cpp
)
target_link_libraries(sorvo_display PUBLIC sorvo_display_engine Qt6::Widgets)
