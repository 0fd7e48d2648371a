/*
 * Keeps the items of one checkout order in numbered slots, together with running gross and net
 * totals, and turns them into fixed-width list lines. New and restored items follow one path: a
 * record is built from the input, then entered, which updates slot, totals and next number
 * together. Removal only marks the slot and subtracts its amounts, so numbers stay stable. Closing
 * figures come from the running totals, not from a new pass over the slots.
 */
#include "checkout_list.h"

#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/utils/number_routines.h"

namespace
{

const Decimal kCem(100);

// left-aligned in exactly `largura` characters
QString campoEsquerda(const QString &s, int largura) { return PadL(s.left(largura), largura, QLatin1Char(' '), PadDireita); }

// right-aligned in `largura` characters; a number wider than its field is
// shown whole (a cut amount would read as another amount)
QString campoDireita(const QString &s, int largura) { return PadL(s, largura); }

} // namespace

Decimal LiquidoDoItem(const Decimal &bruto, const Decimal &descontoPercentual)
{
    // A gross of 50 with 10 percent discount gives 50 - 500 / 100 = 45.
    return bruto - (bruto * descontoPercentual).divide(kCem, 10);
}

void CupomCheckout::limpar()
{
    registros_.fill(RegistroCupom{});
    proximo_ = 1;
    bruto_ = Decimal();
    liquido_ = Decimal();
}

// Changes nothing in the list, so adicionar can hand the finished record to gravar before anything
// is committed.
RegistroCupom CupomCheckout::montar(int n, const ItemCupom &dados) const
{
    RegistroCupom r;
    // Item 7 becomes "0007"; a non-empty number is also what makes vazio() false.
    r.item = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    r.produto = QString::number(dados.produto);
    r.codigoBarras = dados.codigoBarras.trimmed();
    r.descricao = PadL(dados.descricao, 25, QLatin1Char(' '), PadDireita);
    r.medida = dados.medida.left(2);
    r.quantidade = dados.quantidade;
    r.bruto = dados.valor * dados.quantidade;
    r.liquido = LiquidoDoItem(r.bruto, dados.descontoPercentual);
    r.descontoPercentual = dados.descontoPercentual;
    r.valorUnitario = dados.valor;
    r.descricaoCompleta = dados.descricao;
    return r;
}

// Does no range check: callers must pass n within 1..999.
void CupomCheckout::entrar(int n, const RegistroCupom &r)
{
    registros_[size_t(n)] = r;
    bruto_ += r.bruto;
    liquido_ += r.liquido;
    proximo_ = n + 1;
}

int CupomCheckout::adicionar(const ItemCupom &dados, const std::function<void(const RegistroCupom &)> &gravar)
{
    if (cheio())
        return 0;
    const int n = proximo_;
    const RegistroCupom r = montar(n, dados);
    if (gravar)
        gravar(r); // a failure leaves the list and the totals untouched
    entrar(n, r);
    return n;
}

int CupomCheckout::repor(int item, const ItemCupom &dados)
{
    // Since proximo_ starts at 1, this also refuses zero and negative numbers. Items must
    // therefore be restored in ascending order.
    if (item < proximo_ || item > kMaximoItens)
        return 0;
    // With proximo_ at 3 and item 6, slots 3, 4 and 5 are marked removed with zero amounts, and
    // the next number becomes 7.
    for (int n = proximo_; n < item; ++n) {
        RegistroCupom removido;
        removido.item = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        removido.status = QLatin1Char('X');
        registros_[size_t(n)] = removido;
    }
    entrar(item, montar(item, dados));
    return item;
}

bool CupomCheckout::remover(int item)
{
    if (item < 1 || item > kMaximoItens)
        return false;
    RegistroCupom &r = registros_[size_t(item)];
    // Refusing a removed item keeps its amounts from being subtracted twice.
    if (r.vazio() || r.removido())
        return false;
    r.status = QLatin1Char('X');
    bruto_ -= r.bruto;
    liquido_ -= r.liquido;
    return true;
}

const RegistroCupom &CupomCheckout::registro(int item) const
{
    // Static, so the returned reference stays valid after the call.
    static const RegistroCupom vazio;
    if (item < 1 || item > kMaximoItens)
        return vazio;
    return registros_[size_t(item)];
}

int CupomCheckout::quantidadeItens() const
{
    int n = 0;
    for (int i = 1; i < proximo_; ++i)
        n += registros_[size_t(i)].removido() ? 0 : 1;
    return n;
}

FechamentoCupom CupomCheckout::fechamento() const
{
    FechamentoCupom f;
    f.subtotal = bruto_;
    // Gross 50 and net 45 give a discount of 5 and a total of 45.
    f.desconto = bruto_ - liquido_;
    f.total = bruto_ - f.desconto;
    return f;
}

QString CupomCheckout::linha(int item) const
{
    const RegistroCupom &r = registro(item);
    if (r.vazio() || r.removido())
        return QString();
    return LinhaCupom(item, r.quantidade, r.medida, r.descricaoCompleta, r.valorUnitario, r.descontoPercentual,
                      r.bruto);
}

QString LinhaCupom(int item, const Decimal &quantidade, const QString &medida, const QString &descricao,
                   const Decimal &valorUnitario, const Decimal &descontoPercentual, const Decimal &bruto)
{
    const QChar b = QLatin1Char(' ');
    return campoDireita(QStringLiteral("%1").arg(item, 3, 10, QLatin1Char('0')), 3) + b +
           campoDireita(TextoNumero(quantidade), 4) + b + campoEsquerda(medida, 4) + b +
           campoEsquerda(descricao, 35) + b + campoDireita(FormatFloat(QStringLiteral("##0.00"), valorUnitario), 6) +
           b + campoDireita(FormatFloat(QStringLiteral("##0"), descontoPercentual), 3) + b +
           campoDireita(FormatFloat(QStringLiteral("#,##0.00"), bruto), 8);
}

// Reads back the number LinhaCupom puts first: "007 ..." gives 7. An empty line gives 0, which
// remover refuses.
int ItemDaLinhaCupom(const QString &linha)
{
    bool ok = false;
    const int n = linha.left(3).toInt(&ok);
    return ok ? n : 0;
}

Decimal TrocoDoPedido(const Decimal &recebido, const Decimal &total)
{
    // 50 received for 42.50 gives 7.50; 40 received gives 0, not a negative amount.
    return recebido > total ? recebido - total : Decimal();
}
