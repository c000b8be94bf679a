# Tests of the alarm notice are declared here.
