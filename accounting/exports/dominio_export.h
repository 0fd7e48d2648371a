// The DOMINIO files in c:\sped: the customers and suppliers of the period's
// invoices, the product groups, the products and the units of measure, one
// file per kind.
#pragma once
#pragma GCC visibility push(default)

#include "export_fields.h"

#include <QString>
#include <QStringList>

#include <functional>

class Connection;

namespace Dominio {

// the kinds of file, in the order a run writes them
enum class Arquivo { Clientes, Fornecedores, Grupos, Produtos, Unidades };

// the file's name in the folder
QString NomeArquivo(Arquivo a);

struct Parametros {
    int empresa = 0;        // the working company
    QString codigo;         // the firm's code in DOMINIO, as typed
    QString inicio, fim;    // the period's dates as typed (dd/mm/yyyy)
    ExportacaoContador::Periodo periodo; // the same as dates
    QString textoProduto;   // the text of the product records (TextoProduto())
};

// the deployment setting of the text the product records carry, and the
// text written when it is not set
inline constexpr const char *kChaveTextoProduto = "DOMINIO/TEXTO_PRODUTO";
QString TextoProduto();

// The company code as every record holds it: right-aligned, zero-filled in
// 7 and cut to its first 7 characters.
QString CodigoEmpresa(const QString &codigo);
// An amount with `decimais` implied places in `largura` (the mask's digits,
// the separators and the sign dropped): 1.234,5 in 13 with 2 -> "0000000123450".
QString Implicito(const Decimal &valor, int decimais, int largura);

// The "01" line opening an invoice file (the outbound one when `saida`).
QString LinhaCabecalho(const Parametros &p, const QString &cnpjEmpresa, bool saida);

// The warning of a customer or supplier whose city has no municipality code;
// the record is written all the same.
using Aviso = std::function<void(const QString &)>;

// Writes one file into `pasta` (existing) under a temporary name that takes
// the final one when the file is whole, and answers its path. A value that
// does not fit its field throws RegistroFixo::ArquivoInvalido naming the file
// (the earlier copy stays).
QString Gerar(Connection &c, Arquivo arquivo, const Parametros &p, const QString &pasta, const Aviso &aviso);

} // namespace Dominio
#pragma GCC visibility pop
