#!/usr/bin/env bash
# make-certs.sh <output folder>
# Makes, in the build tree, the certificates and the enciphered server keys of
# one build; nothing of it is kept in the sources:
#   rootCA.pem, intermediateCA.pem   the CA pair that the worker imports
#   data.dat                         server certificate (EC P-384) for the Windows
#                                    versions that are told apart (not XP)
#   xp/data.dat                      server certificate (RSA 4096) for Windows XP
#                                    and for a Windows that cannot be identified
#   serverKeyData.cpp                both server keys, AES-256-CBC enciphered, and
#                                    the key source's input (see keySource.h)
#   serverKeyCheck.hex               the AES key, for the test that looks for it
#                                    in the programs (not built into anything)
# The private keys exist in clear only in a temporary folder that is removed on
# every way out. Each run makes new keys and certificates.
set -euo pipefail
out=$1
here=$(cd "$(dirname "$0")" && pwd)
export TZ=UTC

mkdir -p "$out"
work=$(mktemp -d "$out/.make-certs.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
umask 077

ec_key() { certtool --generate-privkey --key-type=ecdsa --curve=secp384r1 --no-text --outfile "$1" 2>/dev/null; }

# Root CA: self-signed, 20 years.
ec_key "$work/root.key"
cat >"$work/root.tmpl" <<'T'
organization = "VelmoraQuillmark"
cn = "VelmoraQuillmark Root CA"
activation_date = "2023-06-26 03:14:20"
expiration_date = "2043-06-21 03:14:20"
ca
signing_key
cert_signing_key
crl_signing_key
dns_name = "localhost"
ip_address = "127.0.0.1"
T
certtool --generate-self-signed --load-privkey "$work/root.key" --template "$work/root.tmpl" \
    --hash SHA256 --no-text --outfile "$work/rootCA.pem" 2>/dev/null

# Intermediate CA: issues the server certificates only (path length 0).
ec_key "$work/intermediate.key"
cat >"$work/intermediate.tmpl" <<'T'
organization = "VelmoraQuillmark"
cn = "VelmoraQuillmark Intermediate CA"
activation_date = "2023-12-29 01:57:22"
expiration_date = "2033-12-26 01:57:22"
ca
path_len = 0
signing_key
cert_signing_key
crl_signing_key
policy1 = 2.5.29.32.0
tls_www_server
tls_www_client
T
certtool --generate-certificate --load-privkey "$work/intermediate.key" \
    --load-ca-certificate "$work/rootCA.pem" --load-ca-privkey "$work/root.key" \
    --template "$work/intermediate.tmpl" --hash SHA256 --no-text --outfile "$work/intermediateCA.pem" 2>/dev/null

# Server certificates for the loopback names, valid from now until the
# intermediate ends (a certificate cannot outlive its issuer).
server_cert() {  # key, certificate, extra template lines
    {
        echo 'organization = "VelmoraQuillmark"'
        echo 'cn = "localhost"'
        echo 'dns_name = "localhost"'
        echo 'ip_address = "127.0.0.1"'
        echo "activation_date = \"$(date -u -d '-1 hour' '+%Y-%m-%d %H:%M:%S')\""
        echo 'expiration_date = "2033-12-26 01:57:22"'
        echo 'tls_www_server'
        echo 'signing_key'
        printf '%s\n' "${@:3}"
    } >"$work/server.tmpl"
    certtool --generate-certificate --load-privkey "$1" \
        --load-ca-certificate "$work/intermediateCA.pem" --load-ca-privkey "$work/intermediate.key" \
        --template "$work/server.tmpl" --hash SHA256 --no-text --outfile "$2" 2>/dev/null
}
ec_key "$work/server-ec.key"
server_cert "$work/server-ec.key" "$work/data.dat"
certtool --generate-privkey --key-type=rsa --bits=4096 --no-text --outfile "$work/server-rsa.key" 2>/dev/null
server_cert "$work/server-rsa.key" "$work/data-xp.dat" encryption_key

# The forms GnuTLS reads and that the program carries: SEC1 for EC, PKCS #8 for RSA.
openssl ec -in "$work/server-ec.key" -out "$work/server-ec.pem" 2>/dev/null
openssl pkcs8 -topk8 -nocrypt -in "$work/server-rsa.key" -out "$work/server-rsa.pem"

# Encipher both as the program's AES-256-CBC texts: prefix, PEM, NUL, PKCS #7.
aes_key=$(openssl rand -hex 32)
aes_iv=$(openssl rand -hex 16)
encipher() {
    { printf 'QuillmarkAESCBC'; cat "$1"; printf '\0'; } >"$work/plain"
    openssl enc -aes-256-cbc -K "$aes_key" -iv "$aes_iv" -in "$work/plain" -out "$2"
    rm -f "$work/plain"
}
encipher "$work/server-rsa.pem" "$work/key-old.bin"
encipher "$work/server-ec.pem" "$work/key-current.bin"

python3 "$here/embed-server-key.py" --key "$aes_key" --iv "$aes_iv" \
    --old-windows "$work/key-old.bin" --current-windows "$work/key-current.bin" \
    --output "$work/serverKeyData.cpp"
printf '%s\n' "$aes_key" >"$work/serverKeyCheck.hex"

umask 022
mkdir -p "$out/xp"
for file in rootCA.pem intermediateCA.pem data.dat serverKeyData.cpp serverKeyCheck.hex; do
    install -m 644 "$work/$file" "$out/$file"
done
install -m 644 "$work/data-xp.dat" "$out/xp/data.dat"
