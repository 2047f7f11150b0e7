# sources of platform/host/terminal
