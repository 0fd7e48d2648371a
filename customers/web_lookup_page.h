// Reading a public registration page (a state's Sintegra consultation, the
// federal revenue's CPF consultation): the page is parsed as HTML (libxml2)
// and its visible texts are taken node by node, in document order; a field
// is the text that follows its label, in the label's own text node
// ("Município: CASCAVEL") or in the next one (a label cell and its value
// cell). No text of the page is ever searched as a whole, so a label inside
// another value, a script or a comment is never taken for a field.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct DadosCadastroWeb {
    QString cnpj, nome, fantasia, inscricao, cidade, bairro, endereco, numero, complemento, cep, uf, situacao;
};

// the visible texts of the page in document order, each with its blanks
// collapsed (scripts, styles and comments left out); `charset` is the one
// the server named, empty to take the page's own declaration
QStringList TextosDaPagina(const QByteArray &html, const QByteArray &charset = {});

// the value of a label among the page's texts: what follows the label in
// its own text, or the next text when that is not another label; at most
// `largura` characters; empty when the label is not there
QString CapturarCampo(const QStringList &textos, const QString &rotulo, int largura,
                      const QStringList &outrosRotulos);

// the fields of a Sintegra page (the establishment's address comes before
// the mailing address: the first of each label is taken); an empty trade
// name takes the name; the CEP comes formatted (99.999-999)
DadosCadastroWeb LerPaginaSintegra(const QByteArray &html, const QByteArray &charset = {});
// the number, the name and the situation of a CPF page
DadosCadastroWeb LerPaginaReceitaCPF(const QByteArray &html, const QByteArray &charset = {});

// the states of the list, "AC - ACRE" ... "TO - TOCANTIS"
const QStringList &EstadosConsultaWeb();
// The consultation page of the UF (CONSULTAS/SINTEGRA_<UF>, the national
// portal for RO and for a UF without one of its own); empty for "EX" and
// anything that is not a UF of the list. "{CNPJ}" in the address takes the
// number (digits only).
QString EnderecoSintegraUF(const QString &uf, const QString &cnpj = {});
// the federal revenue's CPF page; "{CPF}" takes the number (digits only)
QString EnderecoReceitaCPF(const QString &cpf = {});
// the charset an HTTP Content-Type header names ("text/html; charset=ISO-8859-1")
QByteArray CharsetDoTipo(const QByteArray &contentType);
