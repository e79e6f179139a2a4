#!/usr/bin/env python3
"""tls-listening.py <port>: exit code 0 when a TLS handshake with
127.0.0.1:<port> succeeds (the service or a test server is up), 1 otherwise."""
import socket
import ssl
import sys

context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
context.check_hostname = False
context.verify_mode = ssl.CERT_NONE
try:
    with socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=2) as raw, context.wrap_socket(raw):
        pass
except OSError:
    sys.exit(1)
