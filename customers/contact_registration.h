#pragma once
#pragma GCC visibility push(default)

// the contact card and the two customer batch runs in the form catalogue
void RegistrarFormulariosContato();
#pragma GCC visibility pop
