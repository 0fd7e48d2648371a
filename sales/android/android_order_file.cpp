/*
 * Turns the lines of a phone's order file into typed orders and items, and holds the discount and
 * total rules for an item. LerArquivoPedidoAndroid picks the lines by their first letter and hands
 * them to the two line readers, which cut fields by position and convert them through the integer
 * and decimal helpers. A field that does not convert throws ErroArquivoPedidoAndroid, so the
 * caller gets either the whole file or nothing.
 */
#include "android_order_file.h"

#include "core/refdata/import_layout.h"

#include <QRegularExpression>
#include <QSet>

using ImportacaoReferencia::CampoFixo;

ErroArquivoPedidoAndroid::ErroArquivoPedidoAndroid(int linha, const QString &motivo)
    : std::runtime_error(QStringLiteral("Linha %1: %2").arg(linha).arg(motivo).toStdString()), linha_(linha),
      motivo_(motivo)
{
}

QString ErroArquivoPedidoAndroid::mensagem() const { return QStringLiteral("Linha %1: %2").arg(linha_).arg(motivo_); }

namespace
{

int inteiroAndroid(const QString &linha, int numero, int posicao, int largura, const char *campo)
{
    // At most nine digits are accepted, so toInt cannot overflow (999999999 fits an int). An empty
    // field, a sign or a decimal point is refused.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = CampoFixo(linha, posicao, largura).trimmed();
    if (!digitos.match(t).hasMatch())
        throw ErroArquivoPedidoAndroid(numero, QStringLiteral("%1 inválido (\"%2\").").arg(QString::fromUtf8(campo), t));
    return t.toInt();
}

Decimal decimalAndroid(const QString &linha, int numero, int posicao, int largura, const char *campo)
{
    // The pattern wants digits on both sides of the point: "-1.5" passes, while "10,50", ".5" and
    // an empty field are refused. A value that matches but that parseInvariant cannot hold ends in
    // the same error.
    static const QRegularExpression numeroValido(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString t = CampoFixo(linha, posicao, largura).trimmed();
    std::optional<Decimal> v;
    if (numeroValido.match(t).hasMatch())
        v = Decimal::parseInvariant(t);
    if (!v)
        throw ErroArquivoPedidoAndroid(numero, QStringLiteral("%1 inválido (\"%2\").").arg(QString::fromUtf8(campo), t));
    return *v;
}

} // namespace

PedidoAndroid LerLinhaPedidoAndroid(const QString &linha, int numero)
{
    PedidoAndroid p;
    p.linha = numero;
    // The key keeps its blanks and zeros, unlike the number read from the same positions: "0012"
    // and "  12" are both order 12 but two different keys.
    p.chave = CampoFixo(linha, 2, 4);
    p.pedidoVendedor = inteiroAndroid(linha, numero, 2, 4, "Número do pedido no celular");
    const QString data = CampoFixo(linha, 9, 10).trimmed();
    p.emissao = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    if (!p.emissao.isValid())
        throw ErroArquivoPedidoAndroid(numero, QStringLiteral("Data de emissão inválida (\"%1\").").arg(data));
    p.cliente = inteiroAndroid(linha, numero, 19, 7, "Código do cliente");
    p.transacao = inteiroAndroid(linha, numero, 26, 3, "Código da transação");
    p.formapgto = inteiroAndroid(linha, numero, 29, 3, "Código do plano de pagamento");
    p.especie = inteiroAndroid(linha, numero, 32, 3, "Código da espécie");
    p.total = decimalAndroid(linha, numero, 59, 12, "Total do pedido");
    p.anotacao = CampoFixo(linha, 71, 255).trimmed() + QLatin1Char('.');
    return p;
}

ItemAndroid LerLinhaItemAndroid(const QString &linha, int numero)
{
    ItemAndroid i;
    i.linha = numero;
    i.chave = CampoFixo(linha, 2, 4);
    i.produto = inteiroAndroid(linha, numero, 6, 7, "Código do produto");
    i.qtd = decimalAndroid(linha, numero, 13, 10, "Quantidade");
    i.valor = decimalAndroid(linha, numero, 23, 10, "Preço unitário");
    i.percentual = decimalAndroid(linha, numero, 43, 10, "Percentual de desconto");
    i.totalTelefone = decimalAndroid(linha, numero, 53, 10, "Total do item");
    return i;
}

ArquivoPedidoAndroid LerArquivoPedidoAndroid(const QStringList &linhas)
{
    ArquivoPedidoAndroid a;
    QSet<QString> chaves;
    for (int n = 0; n < linhas.size(); ++n) {
        const QString &l = linhas.at(n);
        if (!l.startsWith(QLatin1Char('P')))
            continue;
        // The line is converted before its key is checked, so a bad field refuses the file even on
        // a repeated order.
        PedidoAndroid p = LerLinhaPedidoAndroid(l, n + 1);
        if (chaves.contains(p.chave)) {
            a.repetidos << QStringLiteral("Linha %1: o pedido %2 do celular já foi lido neste arquivo e foi ignorado.")
                               .arg(n + 1)
                               .arg(p.pedidoVendedor);
            continue;
        }
        chaves.insert(p.chave);
        a.pedidos.push_back(std::move(p));
    }
    // Items wait for a second pass because the set of keys must be complete first. An item whose
    // key belongs to no order is passed over unread, so its fields cannot refuse the file.
    for (int n = 0; n < linhas.size(); ++n) {
        const QString &l = linhas.at(n);
        if (l.startsWith(QLatin1Char('I')) && chaves.contains(CampoFixo(l, 2, 4)))
            a.itens.push_back(LerLinhaItemAndroid(l, n + 1));
    }
    return a;
}

Decimal DescontoUnitarioAndroid(const Decimal &valor, const Decimal &percentual)
{
    if (!(percentual > Decimal()))
        return Decimal();
    // Rounding is done per unit, before the quantity comes in: 10.50 at 5 % gives 0.525, rounded
    // to 0.52, and three units then total 9.98 × 3 = 29.94.
    return (valor * percentual).divide(Decimal(100), 2, Decimal::Rounding::HalfEven);
}

Decimal TotalItemAndroid(const Decimal &valor, const Decimal &desconto, const Decimal &qtd)
{
    return (valor - desconto) * qtd;
}
