# The TOrvikLiquidIndicator widget target (sorvo_display) is declared here.
