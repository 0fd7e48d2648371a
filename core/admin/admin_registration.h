// Makes the administrative forms known to the form launcher: "TCADVersao",
// "TPESQUISA_DOCUMENTACAO", "TfrmEnviarVersao", "TfrmSQL", "TfrmConexaoBD",
// "TfrmLimpar" and "TfrmExcluirMovimento".
#pragma once
#pragma GCC visibility push(default)

void RegistrarFormulariosAdministracao();
#pragma GCC visibility pop
