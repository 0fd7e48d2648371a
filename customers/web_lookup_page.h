// Reading a public registration page (a state's Sintegra consultation, the
// federal revenue's CPF consultation): the page is parsed as HTML (libxml2)
// and its visible texts are taken node by node, in document order; a field
// is the text that follows its label, in the label's own text node
// ("Município: CASCAVEL") or in the next one (a label cell and its value
// cell). No text of the page is ever searched as a whole, so a label inside
// another value, a script or a comment is never taken for a field.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>
#include <QStringList>

struct DadosCadastroWeb {
    QString cnpj, nome, fantasia, inscricao, cidade, bairro, endereco, numero, complemento, cep, uf, situacao;
};

// The page's text, decoded by the charset the server named (`charset`),
// else by the page's own declaration (a byte-order mark, <meta charset> or
// the charset of <meta http-equiv="Content-Type">), else as UTF-8 when its
// bytes are valid UTF-8, else as Windows-1252. ISO-8859-1 and ASCII are read
// as Windows-1252, their superset, as browsers read them; a charset this
// program does not know counts as none.
QString DecodificarPagina(const QByteArray &html, const QByteArray &charset = {});

// the visible texts of the page in document order, each with its blanks
// collapsed (scripts, styles and comments left out), however deeply the
// page nests its elements; the page decoded as DecodificarPagina does
QStringList TextosDaPagina(const QByteArray &html, const QByteArray &charset = {});

// the value of a label among the page's texts: what follows the label in
// its own text, or the next text when that is not another label; at most
// `largura` characters; empty when the label is not there
QString CapturarCampo(const QStringList &textos, const QString &rotulo, int largura,
                      const QStringList &outrosRotulos);

// The fields of a Sintegra page, from its texts (TextosDaPagina: the page is
// parsed once, whatever is read from it): the establishment's address comes
// before the mailing address, so the first of each label is taken; an empty
// trade name takes the name; the CEP comes formatted (99.999-999). No field
// is wider than the customer's column it goes into (CamposCliente).
DadosCadastroWeb LerPaginaSintegra(const QStringList &textos);
DadosCadastroWeb LerPaginaSintegra(const QByteArray &html, const QByteArray &charset = {});
// the number, the name and the situation of a CPF page
DadosCadastroWeb LerPaginaReceitaCPF(const QStringList &textos);
DadosCadastroWeb LerPaginaReceitaCPF(const QByteArray &html, const QByteArray &charset = {});

// the widths of the customer's columns that the fields of a page fill
namespace CamposCliente {
inline constexpr int Razao = 70, Fantasia = 70, Endereco = 100, Bairro = 50, Complemento = 100, Cep = 10,
                     Cnpj = 18, Cpf = 14, Inscricao = 15;
}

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
#pragma GCC visibility pop
