# Tests of the TOrvikLiquidIndicator widget and lcd-render are declared here.
