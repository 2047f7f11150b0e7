# sources of platform/host/files
