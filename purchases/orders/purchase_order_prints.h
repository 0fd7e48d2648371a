// What leaves a purchase order on paper or by mail: the data read once for
// every print, the order as text (66 x 96, on the text report), the
// graphical order with its footer on every page (QPainter, PDF), the order
// as the HTML attachment of its e-mail (every database text escaped), the
// separation list for the receiving dock, and the tax-set test the prints
// run first. The readers bind values only; nothing here shows a box.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "products/separation_list.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;
class TextReport;

struct EnderecoImpressao {
    QString codigo, razao, fantasia, pessoa, cpf, cnpj, inscricao, suframa, endereco, numero, bairro, cep, cidade,
        uf, ddd, fone, fone2, fax, email;
};

struct ItemImpressaoCompra {
    int item = 0, produto = 0;
    QString referencia, descricao, medida, marca;
    Decimal quant, valorUnit, desconto, total;
};

struct DadosImpressaoCompra {
    bool existe = false;
    int compra = 0;
    QDate emissao;
    EnderecoImpressao empresa, fornecedor, transportador;
    QString emailXmlFornecedor, plano, especie, comprador, tipoFrete, modFrete, anotacao;
    Decimal totalProduto, desconto, frete, seguro, outras, entrada, total;
    int tarefa = 0; // the task (TAREFA.OC) of the order, 0 none
    std::vector<ItemImpressaoCompra> itens;
};

// the order of `filial`'s data (company header) and the lines of the order;
// the joined rows missing leave their texts empty
DadosImpressaoCompra LerImpressaoCompra(Connection &c, int filial, int compra);

// 9.106's text print, written into `rel` and closed (preview): header, lines
// (a new page past line 62), totals, amount in words, notes, carrier, the
// SUFRAMA notice for an out-of-state supplier of a SUFRAMA company
void ImprimirCompraTexto(TextReport &rel, const DadosImpressaoCompra &d, bool fechar = true);

// the graphical order to a PDF: title and company and supplier blocks on the
// first page, the lines, and the footer (payment, amounts, freight, notes,
// carrier, print time) on every page
void ExportarOrdemCompraPDF(const QString &caminho, const DadosImpressaoCompra &d);
// the lines that fit on each page of the graphical order
int ItensPorPaginaOrdemCompra(bool primeira);
// the footer's discount and freight percentages (0 over a zero base)
struct ValoresPercentuais {
    Decimal desconto, frete;
};
ValoresPercentuais PercentuaisOrdemCompra(const DadosImpressaoCompra &d);

// the HTML attachment: every text from the database escaped
QString HtmlCompra(const DadosImpressaoCompra &d, const QString &nomeTransacao);
// "c:\html\compra.html" under the installation's root
QString CaminhoHtmlCompra();
// writes the file whole (a temporary name renamed); std::runtime_error with
// a Portuguese message when it cannot
void GravarHtmlCompra(const QString &caminho, const QString &html);

std::vector<LinhaSeparacao> LerSeparacao(Connection &c, int empresa, int compra);
// the separation list of the order: the shared sheet with "COMPRA : " and its number
void ImprimirSeparacao(TextReport &rel, const std::vector<LinhaSeparacao> &linhas, int compra, bool fechar = true);

// a line whose product has no tax set for the order's transaction and states
struct TributacaoFaltante {
    int produto = 0, grupo = 0, transacao = 0;
    QString descricao, nomeGrupo, nomeTransacao, ufOrigem, ufDestino;
};
std::vector<TributacaoFaltante> TributacaoAusente(Connection &c, int empresa, int compra, const QString &ufEmpresa);
QString MensagemTributacaoAusente(const QString &usuario, const TributacaoFaltante &f);

// TfrmImprimirCompra ("Compra") in the form catalogue
void RegistrarFormulariosImpressaoCompra();
#pragma GCC visibility pop
