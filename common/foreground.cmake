# ForceForegroundWindow (sorvo_foreground) is declared here.
