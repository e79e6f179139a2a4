// The GnuTLS priority text of the daemons: every protocol version removed,
// SHA-1 excluded, then TLS 1.2 and TLS 1.3 added back.
#pragma once

// "NORMAL:!VERS-TLS-ALL:!SHA1:+VERS-TLS1.2:+VERS-TLS1.3" in a new heap text.
char* buildPriorityText();
