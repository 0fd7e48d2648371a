// Product labels printed on sheets through the text report: a page of
// ALTURA lines holding one row of COLUNAS labels of LARGURA characters, the
// code, reference and description of the product at the positions of the
// layout file PRODUTO.INI ([ETIQUETA], nine whole-number keys) in the
// program folder.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

#include <array>

class TextReport;

// the nine keys, in the order of the layout form
inline const std::array<const char *, 9> kChavesEtiqueta = {
    "LIN_CODIGO", "COL_CODIGO", "LIN_REFERENCIA", "COL_REFERENCIA", "LIN_DESCRICAO",
    "COL_DESCRICAO", "ALTURA", "LARGURA", "COLUNAS"};

struct LayoutEtiqueta {
    int linCodigo = 0, colCodigo = 0, linReferencia = 0, colReferencia = 0, linDescricao = 0, colDescricao = 0;
    int altura = 0, largura = 0, colunas = 0;
};

// PRODUTO.INI of the program folder (PastaSistema)
QString ArquivoLayoutEtiqueta();

// The layout of the file, a missing file or key read as 0. A key that is not
// a whole number throws ErroConversao naming it; the keys before it are
// kept in `layout`.
void LerLayoutEtiqueta(const QString &arquivo, LayoutEtiqueta &layout);

// the nine values as the file holds them (empty when missing), in key order
QStringList LerTextosLayoutEtiqueta(const QString &arquivo);
// writes the nine values as typed; false when the file cannot be written
bool GravarLayoutEtiqueta(const QString &arquivo, const QStringList &valores);

// why the layout cannot print (empty when it can): a height, width or
// count of columns of 0
QString ProblemaLayoutEtiqueta(const LayoutEtiqueta &layout);

struct ProdutoEtiquetaFolha {
    QString codigo, referencia, descricao;
};

// Sets the page (ALTURA lines, LARGURA × COLUNAS columns, 17 cpi, preview
// at zoom 121), opens the report and writes whole rows of labels until at
// least `quantidade` are printed, a new page after each row; answers the
// labels printed. The report is left open for the caller to close.
// The layout must be printable (ProblemaLayoutEtiqueta empty).
int EmitirEtiquetasFolha(TextReport &rel, const LayoutEtiqueta &layout, const ProdutoEtiquetaFolha &p, int quantidade);
#pragma GCC visibility pop
