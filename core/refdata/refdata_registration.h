#pragma once

// the reference-table loader in the form catalogue (TfrmDatabase)
void RegistrarFormulariosReferencias();
