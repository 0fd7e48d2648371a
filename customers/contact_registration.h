#pragma once

// the contact card and the two customer batch runs in the form catalogue
void RegistrarFormulariosContato();
