# Sourced by the window tests run against the stand-in website, whose first five arguments are the
# program, the website, its certificate, its key and its port.
app=$(realpath "$1")
website=$(realpath "$2")
cert=$3
key=$4
port=$5
