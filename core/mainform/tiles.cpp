/*
 * Paints the picture buttons of the main window in code and hands them out as icons. The tiles are
 * rows of one fixed table: callers walk it through a span or look a row up by name, then pass the
 * row back to get its figure. An icon holds no bitmap; its engine keeps a reference to the row and
 * paints the figure anew at each request. The row must therefore outlive every icon made from it,
 * which rows of the static table do.
 */
#include "tiles.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QStyle>
#include <QStyleOption>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

using V = VerificacaoTile;

// Names must be unique, because the lookup by name stops at the first match. The row number also
// picks the colour of the tile, so moving a tile to another row recolours it.
constexpr Tile kTiles[] = {
    {"cmdReceber", 1, 1, V::Item, "MNUExtratoCliente", "TEXTRATO_CLIENTE", "Contas a Receber", "Extrato do cliente"},
    {"cmdPagar", 1, 2, V::Item, "MNUExtratoFornecedor", "TEXTRATO_FORNECEDOR", "Contas a Pagar", "Extrato do fornecedor"},
    {"cmdFaturamento", 1, 3, V::Item, "MNUPedidos", "TLCT_VENDA", "Faturamento", "Pedidos de venda"},
    {"cmdRomaneio", 1, 4, V::Item, "MNULancamentoRomaneios", "TLCT_ROMANEIO", "Romaneio", "Cargas e entregas"},
    {"cmdCaixa", 1, 5, V::Item, "MNUCaixaDiario", "TLCT_CAIXA", "Caixa", "Contas movimento"},
    {"cmdCompras", 2, 1, V::Item, "MNUOrdemCompra", "TLCT_COMPRA", "Compras", "Ordens de compra"},
    {"cmdServico", 2, 2, V::Item, "MNULanamentoOrdemServico", "TLCT_SERVICO", "Serviços", "Ordens de serviço"},
    {"cmdSFV", 2, 3, V::Nenhuma, "", "TfrmSFVAndroid", "Força de Vendas", "Pedidos dos vendedores"},
    {"cmdSpedFiscal", 2, 4, V::Nenhuma, "", "TfrmSPEDFiscal", "SPED Fiscal", "EFD ICMS/IPI"},
    {"cmdSPEDContribuicoes", 2, 5, V::Nenhuma, "", "TfrmSPEDContribuicoes", "SPED Contribuições", "EFD PIS/COFINS"},
    {"cmdCliente", 3, 1, V::Item, "MNUClientes", "TfrmCadClienteJuridica_Simples", "Clientes", "Cadastro"},
    {"cmdProduto", 3, 2, V::Item, "MNUProdutos", "TfrmCadProduto_Simples", "Produtos", "Cadastro"},
    {"cmdFornecedor", 3, 3, V::Item, "MNUFornecedor", "TCADFORNECEDOR", "Fornecedores", "Cadastro"},
    {"cmdContabilidade", 3, 4, V::Item, "MNULanamentoContabilidade", "TfrmContabilidade", "Contabilidade", "Lançamentos"},
    {"cmdCheque", 3, 5, V::Item, "MNULancamentoCheque", "TLCT_CHEQUE", "Cheques", "Lançamento de cheques"},
    {"cmdGraficos", 4, 1, V::Nenhuma, "", "TfrmGrafico_Vendas", "Gráficos", "Vendas"},
    {"cmdUsuario", 4, 2, V::Super, "", "TCADUSUARIO", "Usuários", "Cadastro"},
    {"cmdPermissao", 4, 3, V::Super, "", "TPERMISSAO", "Permissões", "Acesso dos usuários"},
    {"cmdExportarXML", 4, 4, V::Nenhuma, "", "TfrmExportarNFe", "Exportar XML", "Notas fiscais eletrônicas"},
    {"cmdConfig", 4, 5, V::Super, "", "TCADParametro", "Configurações", "Parâmetros do sistema"},
    {"cmdCTe", 5, 1, V::Item, "MNUCTe", "TfrmCTe", "CT-e", "Conhecimento de frete"},
    {"cmdMDFe", 5, 2, V::Item, "MNUMDFe", "TfrmMDFe", "MDF-e", "Manifesto eletrônico"},
    {"cmdDRE", 5, 3, V::Nenhuma, "", "TRElDRE_CAIXA", "Fluxo de Caixa", "Demonstrativo (DRE)"},
    {"cmdLogin", 5, 4, V::Login, "", "TTROCA_USUARIO", "Trocar Usuário", "Entrar com outro login"},
};

// one colour per row of the grid: receivables and sales, documents,
// registers, tools, electronic documents
const QColor kCores[5] = {QColor(0x1f, 0x6f, 0xb2), QColor(0x2e, 0x8b, 0x57), QColor(0xb8, 0x6b, 0x12),
                          QColor(0x6a, 0x4c, 0x9c), QColor(0x9b, 0x2d, 0x3a)};

} // namespace

std::span<const Tile> TilesPrincipais() { return kTiles; }

// The comparison is case-sensitive, unlike the lookups of the main menu: "cmdCaixa" is found,
// "cmdcaixa" answers nullptr.
const Tile *TilePrincipal(const QString &nome)
{
    for (const Tile &t : kTiles)
        if (nome == QLatin1String(t.nome))
            return &t;
    return nullptr;
}

QPixmap FiguraTile(const Tile &t)
{
    QPixmap pm(LarguraTile, AlturaTile);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Row 1 takes colour 0 and row 5 colour 4; a row 6 would start again at colour 0. The row must
    // be at least 1, since 0 would give index -1.
    const QColor base = kCores[(t.linha - 1) % 5];
    QLinearGradient g(0, 0, 0, AlturaTile);
    g.setColorAt(0, base.lighter(125));
    g.setColorAt(1, base.darker(115));
    QPainterPath caixa;
    // Set in by one pixel on each side, so the border drawn along this path is not cut off at the
    // edge of the pixmap.
    caixa.addRoundedRect(QRectF(1, 1, LarguraTile - 2, AlturaTile - 2), 8, 8);
    p.fillPath(caixa, g);
    p.setPen(QPen(base.darker(140), 1));
    p.drawPath(caixa);

    // a round mark with the initial, then the title and what it opens
    const QString titulo = QString::fromUtf8(t.titulo);
    p.setBrush(QColor(255, 255, 255, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(12, 14, 34, 34));
    QFont inicial = p.font();
    inicial.setPixelSize(20);
    inicial.setBold(true);
    p.setFont(inicial);
    p.setPen(Qt::white);
    p.drawText(QRectF(12, 14, 34, 34), Qt::AlignCenter, titulo.left(1));

    QFont f = p.font();
    f.setBold(true);
    // The title shrinks from 16 pixels until it fits in 187 - 24 = 163 pixels. If it is still too
    // wide at 11, the loop ends with 11 and the title is drawn at that size.
    for (int px = 16; px >= 11; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(titulo) <= LarguraTile - 24)
            break;
    }
    p.setFont(f);
    p.drawText(QRectF(12, 54, LarguraTile - 20, 24), Qt::AlignLeft | Qt::AlignVCenter, titulo);
    // This starts as a copy of the title's font, so bold has to be switched off again.
    QFont s = p.font();
    s.setPixelSize(12);
    s.setBold(false);
    p.setFont(s);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QRectF(12, 78, LarguraTile - 20, 20), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(t.subtitulo));
    return pm;
}

namespace {

class FiguraDeTile : public QIconEngine
{
public:
    explicit FiguraDeTile(const Tile &t) : tile_(t) {}
    // The requested size is ignored: the figure comes at its full 187 x 108, and paint scales it
    // to the button.
    QPixmap pixmap(const QSize &, QIcon::Mode modo, QIcon::State) override
    {
        const QPixmap figura = FiguraTile(tile_);
        if (modo == QIcon::Normal)
            return figura;
        // For the other modes, such as disabled, the style derives the look from the figure, using
        // the application's palette.
        QStyleOption opcao;
        opcao.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(modo, figura, &opcao);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode modo, QIcon::State estado) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), modo, estado));
    }
    QSize actualSize(const QSize &, QIcon::Mode, QIcon::State) override { return QSize(LarguraTile, AlturaTile); }
    QIconEngine *clone() const override { return new FiguraDeTile(tile_); }
    QString key() const override { return QStringLiteral("FiguraDeTile"); }

private:
    // A reference, not a copy: a Tile built on the stack must not be given to an icon. Clones
    // share the same row.
    const Tile &tile_;
};

} // namespace

// QIcon takes ownership of the engine and deletes it with its last copy.
QIcon IconeTile(const Tile &t) { return QIcon(new FiguraDeTile(t)); }
