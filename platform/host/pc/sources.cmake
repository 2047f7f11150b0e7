# sources of platform/host/pc
