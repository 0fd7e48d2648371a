// The public consultation pages the registers open in the browser (state
// registration portal, the federal revenue's CPF and CNPJ lookups, credit
// bureaus...): their addresses are settings of the installation, with the
// public pages as defaults.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

// the setting `chave` of the installation, or `padrao` when it is empty or
// the installation's settings cannot be read
QString EnderecoConsulta(const char *chave, const char *padrao);

// the national state-registration portal (CONSULTAS/SINTEGRA)
QString EnderecoSintegra();
// the federal revenue's public lookup of a natural person's CPF ("F",
// CONSULTAS/RECEITA_CPF) or else of a legal person's CNPJ (CONSULTAS/RECEITA_CNPJ)
QString EnderecoReceita(const QString &pessoa);
#pragma GCC visibility pop
