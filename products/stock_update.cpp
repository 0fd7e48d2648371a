#include "stock_update.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/data/query.h"

#include <stdexcept>

namespace
{

int sinalDoTipo(const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("E"))
        return 1;
    if (t == QLatin1String("S"))
        return -1;
    return 0;
}

} // namespace

int AtualizarEstoque(Connection &conexao, int empresa, const QString &tipo, int produto, const Decimal &quantidade,
                     int /*pedido*/)
{
    MovimentoEstoque m(conexao, empresa, tipo);
    m.adicionar(produto, quantidade);
    return m.aplicar();
}

MovimentoEstoque::MovimentoEstoque(Connection &conexao, int empresa, const QString &tipo)
    : conexao_(conexao), empresa_(empresa), sinal_(sinalDoTipo(tipo))
{
}

MovimentoEstoque::MovimentoEstoque(Connection &conexao, int empresa)
    : conexao_(conexao), empresa_(empresa), sinal_(1), misto_(true)
{
}

MovimentoEstoque::~MovimentoEstoque() = default;

void MovimentoEstoque::adicionar(int produto, const Decimal &quantidade)
{
    Linha &l = linhas_[produto];
    l.quantidade = l.quantidade + quantidade * Decimal(sinal_);
}

void MovimentoEstoque::entrada(int produto, const Decimal &quantidade)
{
    if (!misto_)
        throw std::logic_error("MovimentoEstoque: entrada numa movimentação de um só tipo");
    Linha &l = linhas_[produto];
    l.quantidade = l.quantidade + quantidade;
}

void MovimentoEstoque::saida(int produto, const Decimal &quantidade)
{
    if (!misto_)
        throw std::logic_error("MovimentoEstoque: saída numa movimentação de um só tipo");
    Linha &l = linhas_[produto];
    l.quantidade = l.quantidade - quantidade;
}

void MovimentoEstoque::carimbarVenda(int produto, int pedido, const Decimal &quantidade, const QDate &data)
{
    Linha &l = linhas_[produto];
    l.carimbo = true;
    l.pedido = pedido;
    l.vendida = l.vendida + quantidade;
    l.data = data;
}

int MovimentoEstoque::aplicar()
{
    if (sinal_ == 0 || linhas_.empty()) {
        linhas_.clear();
        return 0;
    }
    if (!update_) {
        update_ = std::make_unique<Query>(&conexao_);
        // a stamp left null keeps the column as it is
        update_->setSQL(QStringLiteral(
            "UPDATE PRODUTO SET ESTOQUE = COALESCE(ESTOQUE, 0) + CAST(:QUANTIDADE AS NUMERIC(18,6)), "
            "ULTIMA_VENDA = COALESCE(CAST(:ULTIMA_VENDA AS INTEGER), ULTIMA_VENDA), "
            "ULTIMA_VENDA_QTDD = COALESCE(CAST(:ULTIMA_VENDA_QTDD AS NUMERIC(18,6)), ULTIMA_VENDA_QTDD), "
            "ULTIMA_VENDA_DATA = COALESCE(CAST(:ULTIMA_VENDA_DATA AS DATE), ULTIMA_VENDA_DATA) "
            "WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
    }
    Query &q = *update_;
    int alteradas = 0;
    // a document's stock moves commit together or not at all
    TransactionScope tx(conexao_);
    for (const auto &[produto, l] : linhas_) {
        q.setParam(QStringLiteral("QUANTIDADE"), QVariant::fromValue(l.quantidade));
        q.setParam(QStringLiteral("ULTIMA_VENDA"), l.carimbo ? QVariant(l.pedido) : QVariant());
        q.setParam(QStringLiteral("ULTIMA_VENDA_QTDD"), l.carimbo ? QVariant::fromValue(l.vendida) : QVariant());
        q.setParam(QStringLiteral("ULTIMA_VENDA_DATA"), l.carimbo ? QVariant(l.data) : QVariant());
        q.setParam(QStringLiteral("EMPRESA"), empresa_);
        q.setParam(QStringLiteral("PRODUTO"), produto);
        alteradas += ExecutarAguardando(q);
    }
    tx.commit();
    linhas_.clear();
    return alteradas;
}

std::optional<ItemNaoPositivo> PrimeiroItemNaoPositivo(Connection &conexao, const ItensDoDocumento &itens, int empresa,
                                                       int documento)
{
    Query q(&conexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 I.ITEM, I.PRODUTO FROM %1 I WHERE I.EMPRESA = :EMPRESA AND I.%2 = :DOCUMENTO "
                            "AND (COALESCE(I.%3, 0) <= 0 OR COALESCE(%4, 0) <= 0) ORDER BY I.ITEM")
                 .arg(QLatin1String(itens.tabela), QLatin1String(itens.documento), QLatin1String(itens.quantidade),
                      QLatin1String(itens.total)));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("DOCUMENTO"), documento);
    q.Open();
    if (q.rows().empty())
        return std::nullopt;
    const auto &r = q.rows().front();
    return ItemNaoPositivo{int(dbvalue::toInt(r[0])), int(dbvalue::toInt(r[1]))};
}

QString MensagemItemNaoPositivo(const ItemNaoPositivo &i, const QString &documento)
{
    return QStringLiteral("Atenção: O item %1 (produto %2) %3 tem quantidade ou total menor ou igual a zero !!!")
        .arg(i.item)
        .arg(i.produto)
        .arg(documento);
}

bool ItemPositivo(const Decimal &quantidade, const Decimal &total) { return quantidade > Decimal() && total > Decimal(); }
