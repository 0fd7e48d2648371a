// Makes the customer side's periphery forms known to the form launcher: the
// certificate sales "TfrmCertificado", their search "TPESQUISA_CERTIFICADO",
// the expiry report "TRelCertificado" and the web registration lookup
// "TfrmCadastro".
#pragma once
#pragma GCC visibility push(default)

void RegistrarFormulariosCertificados();
#pragma GCC visibility pop
