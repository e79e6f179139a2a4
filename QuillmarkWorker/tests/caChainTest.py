#!/usr/bin/env python3
"""The build's CA pair and the service's certificates (scripts/make-certs.sh).

The service's certificates must chain root -> intermediate -> server, so that a
client that trusts the root the worker imports (with the intermediate in the
machine's "CA" store) trusts the service; and the two CA certificates must
have the shape the worker's import is made for.

Usage: caChainTest.py <certificate folder of the build>
"""
import os
import subprocess
import sys
import unittest

CERTS = sys.argv.pop(1) if len(sys.argv) > 1 else "."


def path(name):
    return os.path.join(CERTS, name)


def openssl(*arguments):
    return subprocess.run(["openssl", *arguments], capture_output=True, text=True)


def verify(leaf, trusted, untrusted=None):
    """True when openssl accepts the leaf as a TLS server certificate."""
    arguments = ["verify", "-x509_strict", "-purpose", "sslserver", "-CAfile", path(trusted)]
    if untrusted:
        arguments += ["-untrusted", path(untrusted)]
    return openssl(*arguments, path(leaf)).returncode == 0


def text_of(name):
    result = openssl("x509", "-in", path(name), "-noout", "-text", "-nameopt", "oneline")
    assert result.returncode == 0, result.stderr
    return result.stdout


def field(name, which):
    result = openssl("x509", "-in", path(name), "-noout", "-" + which, "-nameopt", "oneline")
    assert result.returncode == 0, result.stderr
    return result.stdout.strip().split("=", 1)[1].strip()


SERVERS = ["data.dat", os.path.join("xp", "data.dat")]

# Texts of "openssl x509 -text" each CA certificate must show.
SHAPES = {
    "rootCA.pem": [
        "Version: 3 (0x2)",
        "Signature Algorithm: ecdsa-with-SHA256",
        "NIST CURVE: P-384",
        "Not Before: Jun 26 03:14:20 2023 GMT",
        "Not After : Jun 21 03:14:20 2043 GMT",
        "X509v3 Basic Constraints: critical\n                CA:TRUE\n",
        "X509v3 Key Usage: critical\n                Digital Signature, Certificate Sign, CRL Sign",
        "X509v3 Subject Key Identifier",
        "DNS:localhost, IP Address:127.0.0.1",
    ],
    "intermediateCA.pem": [
        "Version: 3 (0x2)",
        "Signature Algorithm: ecdsa-with-SHA256",
        "NIST CURVE: P-384",
        "Not Before: Dec 29 01:57:22 2023 GMT",
        "Not After : Dec 26 01:57:22 2033 GMT",
        "X509v3 Basic Constraints: critical\n                CA:TRUE, pathlen:0",
        "X509v3 Key Usage: critical\n                Digital Signature, Certificate Sign, CRL Sign",
        "X509v3 Subject Key Identifier",
        "Policy: X509v3 Any Policy",
        "TLS Web Server Authentication",
        "TLS Web Client Authentication",
    ],
}


class ChainTest(unittest.TestCase):
    def test_servers_chain_to_the_root_through_the_intermediate(self):
        for server in SERVERS:
            with self.subTest(server=server):
                self.assertTrue(verify(server, "rootCA.pem", "intermediateCA.pem"))
                # Neither CA alone makes the chain: the root needs the
                # intermediate, and the intermediate is no trust anchor.
                self.assertFalse(verify(server, "rootCA.pem"))
                self.assertFalse(verify(server, "intermediateCA.pem"))

    def test_issuers(self):
        root_subject = field("rootCA.pem", "subject")
        intermediate_subject = field("intermediateCA.pem", "subject")
        self.assertEqual(field("rootCA.pem", "issuer"), root_subject)
        self.assertEqual(field("intermediateCA.pem", "issuer"), root_subject)
        self.assertNotEqual(intermediate_subject, root_subject)
        for server in SERVERS:
            with self.subTest(server=server):
                self.assertEqual(field(server, "issuer"), intermediate_subject)
        # The intermediate is signed by the root's key.
        self.assertEqual(openssl("verify", "-x509_strict", "-CAfile", path("rootCA.pem"),
                                 path("intermediateCA.pem")).returncode, 0)

    def test_ca_shapes(self):
        for name, texts in SHAPES.items():
            described = text_of(name)
            for text in texts:
                with self.subTest(certificate=name, text=text.split("\n")[0]):
                    self.assertIn(text, described)

    def test_one_certificate_per_pem_file(self):
        for name in SHAPES:
            with open(path(name)) as pem:
                self.assertEqual(pem.read().count("-----BEGIN CERTIFICATE-----"), 1, name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
