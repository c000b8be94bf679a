# The alarm notice window, its sound and notification (sorvo_alarm) are declared here.
