/*
 * Checks and calculates the IBS and CBS of a document's items from code tables and dated rates.
 * Tabelas holds both and must be filled first, with Ler or with LerAliquotas followed by
 * LerCodigos; the rules then only read it. EntradasDoDocumento turns items into entries and runs
 * ConferirItem on them, CalcularItem works out the amounts once the caller has set each entry's
 * base, and Somar adds them up. ConferirTotais repeats that sum to compare it with given totals.
 * Refusals are returned as message texts, and an empty list means nothing was refused.
 */
#include "ibscbs_rules.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/refdata/reference_files.h"
#include "tax_set_lookup.h"

#include <algorithm>
#include <functional>

namespace ibscbs {

namespace {

QString txt(const QVariantMap &l, const char *c) { return dbvalue::toString(l.value(QString::fromLatin1(c))).trimmed(); }
bool flag(const QVariantMap &l, const char *c) { return dbvalue::toInt(l.value(QString::fromLatin1(c))) == 1; }
Decimal dec(const QVariantMap &l, const char *c)
{
    // A null or blank cell counts as zero and is tested before the conversion, so an empty
    // percentage column means no reduction.
    const QVariant v = l.value(QString::fromLatin1(c));
    return v.isNull() || dbvalue::toString(v).trimmed().isEmpty() ? Decimal() : dbvalue::toDecimal(v);
}
QDate data(const QVariantMap &l, const char *c)
{
    // Text is read as an ISO date and other types go through dbvalue. Text that does not parse
    // gives an invalid QDate, which the checks of a classification's start and end treat as no
    // limit.
    const QVariant v = l.value(QString::fromLatin1(c));
    if (v.typeId() == QMetaType::QString)
        return QDate::fromString(v.toString().trimmed(), Qt::ISODate);
    return dbvalue::toDate(v);
}

// the edition in force at `data` among the rows of one code
template <typename T, typename Codigo>
const T *edicao(const std::vector<T> &linhas, const QString &codigo, const QDate &data, Codigo codigoDe)
{
    // One pass keeps two candidates: the latest edition not after the date, and the earliest of
    // all as the fallback. With editions of 2025-03-01 and 2026-02-01, the date 2026-01-15 gives
    // the first, 2026-02-01 gives the second, and 2024-12-31 gives the first by the fallback.
    const T *escolhida = nullptr, *primeira = nullptr;
    for (const T &l : linhas) {
        if (codigoDe(l) != codigo)
            continue;
        if (!primeira || l.atualizacao < primeira->atualizacao)
            primeira = &l;
        // The comparison is strict, so of two rows with the same date the one added first is kept.
        if (l.atualizacao <= data && (!escolhida || l.atualizacao > escolhida->atualizacao))
            escolhida = &l;
    }
    // Null only when no row has the code. The pointer leads into the vector of Tabelas, so adding
    // rows or calling LerCodigos can leave it dangling.
    return escolhida ? escolhida : primeira;
}

Decimal cem() { return Decimal(100); }
Decimal dinheiro(const Decimal &v) { return ArredondarDinheiro(v); }
// base times rate over 100, to many places (rounded by the caller)
Decimal bruto(const Decimal &base, const Decimal &aliquota) { return (base * aliquota).divide(cem(), 10); }

QString br(const Decimal &v) { return v.toString(2, QLatin1Char(',')); }

// "Item 3 (produto 12)", "Item 4 (serviço 2)": the item as the messages name it
QString nomeDoItem(int nItem, const QString &codigo, bool servico)
{
    return QStringLiteral("Item %1 (%2 %3)")
        .arg(nItem)
        .arg(servico ? QStringLiteral("serviço") : QStringLiteral("produto"), codigo);
}

} // namespace

// ---------------------------------------------------------------- tables

void Tabelas::AdicionarSituacao(const QVariantMap &l)
{
    // Rows come both from the database and from the program's own lists, so the column names used
    // here must exist under the same spelling in both.
    SituacaoTributaria s;
    s.cst = txt(l, "CST");
    s.descricao = txt(l, "DESCRICAO");
    s.atualizacao = data(l, "ATUALIZACAO");
    s.gIBSCBS = flag(l, "IND_GIBSCBS");
    s.gMono = flag(l, "IND_GIBSCBSMONO");
    s.gRed = flag(l, "IND_GRED");
    s.gDif = flag(l, "IND_GDIF");
    s.gTransfCred = flag(l, "IND_GTRANSFCRED");
    s.gCredPresIBSZFM = flag(l, "IND_GCREDPRESIBSZFM");
    s.gAjusteCompet = flag(l, "IND_GAJUSTECOMPET");
    situacoes_.push_back(s);
}

void Tabelas::AdicionarClassificacao(const QVariantMap &l)
{
    Classificacao c;
    c.codigo = txt(l, "CCLASSTRIB");
    c.cst = txt(l, "CST");
    c.nome = txt(l, "NOME");
    c.atualizacao = data(l, "ATUALIZACAO");
    c.inicio = data(l, "VIGENCIA_INICIO");
    c.fim = data(l, "VIGENCIA_FIM");
    c.pRedIBS = dec(l, "PRED_IBS");
    c.pRedCBS = dec(l, "PRED_CBS");
    c.tribRegular = flag(l, "IND_GTRIBREGULAR");
    c.credPresOper = flag(l, "IND_GCREDPRESOPER");
    c.estorno = flag(l, "IND_GESTORNOCRED");
    c.mono = flag(l, "IND_MONO");
    c.nfe = flag(l, "IND_NFE");
    c.nfce = flag(l, "IND_NFCE");
    classificacoes_.push_back(c);
}

void Tabelas::AdicionarCredito(const QVariantMap &l)
{
    CreditoPresumido c;
    c.codigo = txt(l, "CCREDPRES");
    c.descricao = txt(l, "DESCRICAO");
    c.atualizacao = data(l, "ATUALIZACAO");
    c.deduz = flag(l, "IND_DEDUZ");
    c.gIBS = flag(l, "IND_GIBSCREDPRES");
    c.gCBS = flag(l, "IND_GCBSCREDPRES");
    creditos_.push_back(c);
}

void Tabelas::AdicionarAliquotas(const Aliquotas &a)
{
    aliquotas_.push_back(a);
    // Kept in ascending order after each insertion because AliquotasEm takes the last row that
    // qualifies.
    std::sort(aliquotas_.begin(), aliquotas_.end(), [](const Aliquotas &x, const Aliquotas &y) { return x.vigencia < y.vigencia; });
}

namespace {

// every row of a read as column -> value
void lerLinhas(Connection &c, const char *sql, const std::function<void(const QVariantMap &)> &adicionar)
{
    Query q(&c);
    q.setSQL(QString::fromLatin1(sql));
    q.Open();
    for (const Row &r : q.rows()) {
        QVariantMap l;
        // Stops at the shorter of the column list and the row, so neither is read past its end.
        for (std::size_t i = 0; i < q.fieldDefs().size() && i < r.size(); ++i)
            l.insert(q.fieldDefs()[i].name, r[i]);
        adicionar(l);
    }
}

} // namespace

Tabelas Tabelas::LerAliquotas(Connection &c)
{
    // The code tables stay empty here, so vazia() holds and the code look-ups return null until
    // LerCodigos runs.
    Tabelas t;
    lerLinhas(c, "select VIGENCIA, IBS_UF, IBS_MUNICIPIO, CBS from ALIQUOTA_IBSCBS", [&t](const QVariantMap &l) {
        t.AdicionarAliquotas({dbvalue::toDate(l.value(QStringLiteral("VIGENCIA"))), dec(l, "IBS_UF"), dec(l, "IBS_MUNICIPIO"),
                              dec(l, "CBS")});
    });
    return t;
}

void Tabelas::LerCodigos(Connection &c)
{
    // Cleared first so that a second call replaces the codes instead of doubling them; the rates
    // are left as they are.
    situacoes_.clear();
    classificacoes_.clear();
    creditos_.clear();
    lerLinhas(c, "select * from CST_IBSCBS", [this](const QVariantMap &l) { AdicionarSituacao(l); });
    lerLinhas(c, "select * from CCLASSTRIB", [this](const QVariantMap &l) { AdicionarClassificacao(l); });
    lerLinhas(c, "select * from CCREDPRES", [this](const QVariantMap &l) { AdicionarCredito(l); });
    // The situation codes alone decide whether the program's lists are used.
    if (situacoes_.empty())
        AdicionarListasDoPrograma();
}

void Tabelas::AdicionarListasDoPrograma()
{
    // Copies each list line into a map of column to value, so the same row readers serve the lists
    // and the database.
    const auto lista = [](const char *arquivo, const std::function<void(const QVariantMap &)> &adicionar) {
        for (const referencias::LinhaReferencia &l : referencias::ListaReferencia(QString::fromLatin1(arquivo))) {
            QVariantMap m;
            for (auto it = l.begin(); it != l.end(); ++it)
                m.insert(it.key(), it.value());
            adicionar(m);
        }
    };
    lista("cst_ibscbs.csv", [this](const QVariantMap &l) { AdicionarSituacao(l); });
    lista("cclasstrib.csv", [this](const QVariantMap &l) { AdicionarClassificacao(l); });
    lista("ccredpres.csv", [this](const QVariantMap &l) { AdicionarCredito(l); });
}

Tabelas Tabelas::Ler(Connection &c)
{
    Tabelas t = LerAliquotas(c);
    t.LerCodigos(c);
    return t;
}

const SituacaoTributaria *Tabelas::Situacao(const QString &cst, const QDate &data) const
{
    return edicao(situacoes_, cst.trimmed(), data, [](const SituacaoTributaria &s) { return s.cst; });
}

const Classificacao *Tabelas::ClassificacaoDe(const QString &codigo, const QDate &data) const
{
    return edicao(classificacoes_, codigo.trimmed(), data, [](const Classificacao &c) { return c.codigo; });
}

const CreditoPresumido *Tabelas::Credito(const QString &codigo, const QDate &data) const
{
    return edicao(creditos_, codigo.trimmed(), data, [](const CreditoPresumido &c) { return c.codigo; });
}

std::optional<Aliquotas> Tabelas::AliquotasEm(const QDate &data) const
{
    // The rows are in ascending order, so the last one that passes the test is the latest. With
    // rows of 2026-01-01 and 2027-01-01, 2026-06-15 gives the first; 2025-12-31 gives nothing, as
    // there is no fallback to the earliest row here, unlike in the code tables.
    std::optional<Aliquotas> r;
    for (const Aliquotas &a : aliquotas_)
        if (a.vigencia <= data)
            r = a;
    return r;
}

// ---------------------------------------------------------------- values

Decimal BaseDoItem(const ComponentesBase &c)
{
    // Products of 1000.00, freight of 50.00, a discount of 100.00, ICMS of 171.00 and PIS of 10.00
    // give 1000 + 50 - 100 - 171 - 10 = 769.00. Where the deductions exceed the value the base is
    // zero, never negative.
    const Decimal b = c.vProd + c.vFrete + c.vSeg + c.vOutro + c.vII - c.vDesc - c.vICMS - c.vICMSUFDest - c.vFCP -
                      c.vFCPUFDest - c.vPIS - c.vCOFINS - c.vISSQN;
    return b.isNegative() ? Decimal() : dinheiro(b);
}

QStringList ConferirItem(const EntradaItem &e, const Tabelas &t, const QString &modelo, const QDate &emissao,
                         bool comAliquotas)
{
    QStringList m;
    // Item number 0 marks a tax set being checked by its register rather than a document's item,
    // so the messages name the set.
    const QString item = e.nItem == 0          ? QStringLiteral("IBS/CBS do conjunto de tributação")
                         : e.produto.isEmpty() ? QStringLiteral("Item %1").arg(e.nItem)
                                               : nomeDoItem(e.nItem, e.produto, e.servico);
    const auto recusa = [&](const QString &texto) { m << item + QStringLiteral(": ") + texto; };
    const QString cst = e.cst.trimmed(), classe = e.cClassTrib.trimmed();
    // A missing or unknown code ends the check at once, since the later tests read the rows found
    // for both codes. Once both are found, the tests no longer return early, and the user gets all
    // the remaining refusals together.
    if (cst.isEmpty()) {
        recusa(QStringLiteral("falta o CST do IBS/CBS."));
        return m;
    }
    const SituacaoTributaria *s = t.Situacao(cst, emissao);
    if (!s) {
        recusa(QStringLiteral("o CST do IBS/CBS %1 não existe na tabela oficial.").arg(cst));
        return m;
    }
    if (classe.isEmpty()) {
        recusa(QStringLiteral("falta a classificação tributária (cClassTrib) do CST %1.").arg(cst));
        return m;
    }
    const Classificacao *c = t.ClassificacaoDe(classe, emissao);
    if (!c) {
        recusa(QStringLiteral("a classificação tributária %1 não existe na tabela oficial.").arg(classe));
        return m;
    }
    if (c->cst != cst)
        recusa(QStringLiteral("a classificação tributária %1 é do CST %2, não do CST %3.").arg(classe, c->cst, cst));
    // Both ends are inclusive, and an invalid date leaves that end open.
    if ((c->inicio.isValid() && emissao < c->inicio) || (c->fim.isValid() && emissao > c->fim))
        recusa(QStringLiteral("a classificação tributária %1 não está em vigor em %2.")
                   .arg(classe, emissao.toString(QStringLiteral("dd/MM/yyyy"))));
    // Any model other than 65 is checked by the NF-e permission.
    const bool nfce = modelo.trimmed() == QLatin1String("65");
    if (nfce ? !c->nfce : !c->nfe)
        recusa(QStringLiteral("a classificação tributária %1 não é permitida na %2.")
                   .arg(classe, nfce ? QStringLiteral("NFC-e (modelo 65)") : QStringLiteral("NF-e (modelo 55)")));
    // Rates are required only for the groups whose amounts are worked out from them; a situation
    // code with just the mono group passes without any. ConferirConjunto turns this off, since a
    // set is not tied to a document's date.
    if (comAliquotas && (s->gIBSCBS || s->gTransfCred || s->gAjusteCompet)) {
        const std::optional<Aliquotas> a = t.AliquotasEm(emissao);
        if (!a)
            recusa(QStringLiteral("não há alíquotas de IBS/CBS cadastradas para %1 (Alíquotas do IBS/CBS).")
                       .arg(emissao.toString(QStringLiteral("dd/MM/yyyy"))));
        else if (a->vigencia.year() != emissao.year())
            recusa(QStringLiteral("as alíquotas de IBS/CBS cadastradas (vigentes desde %1) não são as de %2; "
                                  "cadastre as do ano em Alíquotas do IBS/CBS.")
                       .arg(a->vigencia.toString(QStringLiteral("dd/MM/yyyy")))
                       .arg(emissao.year()));
    }
    // A deferral of 0 is refused and one of 100 is accepted.
    if (s->gDif && (e.pDif.sign() <= 0 || e.pDif > cem()))
        recusa(QStringLiteral("o CST %1 é de diferimento e o percentual diferido (%2 %) não está entre 0 e 100.").arg(cst, br(e.pDif)));
    const QString credito = e.cCredPres.trimmed();
    if (!credito.isEmpty()) {
        // The classification's permission and the credit code's existence are tested separately,
        // so one item can be refused for both.
        const CreditoPresumido *p = t.Credito(credito, emissao);
        if (!c->credPresOper)
            recusa(QStringLiteral("a classificação tributária %1 não admite crédito presumido.").arg(classe));
        else if (nfce)
            recusa(QStringLiteral("a NFC-e não admite crédito presumido."));
        if (!p)
            recusa(QStringLiteral("o código de crédito presumido %1 não existe na tabela oficial.").arg(credito));
        else {
            if (e.pCredPresIBS.sign() > 0 && !p->gIBS)
                recusa(QStringLiteral("o crédito presumido %1 não é de IBS.").arg(credito));
            if (e.pCredPresCBS.sign() > 0 && !p->gCBS)
                recusa(QStringLiteral("o crédito presumido %1 não é de CBS.").arg(credito));
        }
        // One positive percentage is enough; a credit may be of the IBS alone or of the CBS alone.
        if (e.pCredPresIBS.sign() <= 0 && e.pCredPresCBS.sign() <= 0)
            recusa(QStringLiteral("falta o percentual do crédito presumido %1.").arg(credito));
    }
    return m;
}

QStringList ConferirConjunto(const EntradaItem &e, const Tabelas &t, const QDate &data)
{
    // a set without classification leaves it to the product's
    if (e.cClassTrib.trimmed().isEmpty()) {
        // The classification may still come from the product, but a situation code that is filled
        // in must exist.
        if (!e.cst.trimmed().isEmpty() && !t.Situacao(e.cst, data))
            return {QStringLiteral("IBS/CBS do conjunto de tributação: o CST do IBS/CBS %1 não existe na tabela oficial.")
                        .arg(e.cst.trimmed())};
        return {};
    }
    // a set serves the NF-e or the NFC-e: refused is what both refuse
    const QStringList nfe = ConferirItem(e, t, QStringLiteral("55"), data, false);
    // The two calls differ only in the model, so a problem that does not depend on it yields the
    // same text in both lists.
    const QStringList nfce = ConferirItem(e, t, QStringLiteral("65"), data, false);
    QStringList r;
    // Messages are matched by their exact text, which means that wording that varies with the
    // model keeps a refusal out of this result.
    for (const QString &m : nfe)
        if (nfce.contains(m))
            r << m;
    // When neither model allows the classification, the two refusals name different models and the
    // intersection is empty. This single message takes their place.
    if (r.isEmpty() && !nfe.isEmpty() && !nfce.isEmpty())
        r << QStringLiteral("IBS/CBS do conjunto de tributação: a classificação tributária %1 não é permitida na NF-e nem na NFC-e.")
                 .arg(e.cClassTrib.trimmed());
    return r;
}

QString ConferirClassificacaoProduto(const QString &codigo, const Tabelas &t, const QDate &data)
{
    const QString classe = codigo.trimmed();
    if (classe.isEmpty())
        return {};
    const QString prefixo = QStringLiteral("Classificação IBS/CBS do produto: ");
    const Classificacao *c = t.ClassificacaoDe(classe, data);
    if (!c)
        return prefixo + QStringLiteral("a classificação tributária %1 não existe na tabela oficial.").arg(classe);
    // Only the end date is compared, so a classification that starts later can already be given to
    // a product; ConferirItem compares both dates on the document.
    if (c->fim.isValid() && data > c->fim)
        return prefixo + QStringLiteral("a classificação tributária %1 deixou de vigorar em %2.")
                             .arg(classe, c->fim.toString(QStringLiteral("dd/MM/yyyy")));
    if (!c->nfe && !c->nfce)
        return prefixo + QStringLiteral("a classificação tributária %1 não é permitida na NF-e nem na NFC-e.").arg(classe);
    return {};
}

ValoresItem CalcularItem(const EntradaItem &e, const Tabelas &t, const QDate &emissao)
{
    // The flags of the situation code choose one group, tested in the order mono, transfer or
    // adjustment, then the ordinary IBS/CBS. Where a code is unknown, or no flag applies, the
    // result keeps Grupo::Nenhum and no amounts.
    ValoresItem v;
    v.nItem = e.nItem;
    v.cst = e.cst.trimmed();
    v.cClassTrib = e.cClassTrib.trimmed();
    const SituacaoTributaria *s = t.Situacao(v.cst, emissao);
    const Classificacao *c = t.ClassificacaoDe(v.cClassTrib, emissao);
    if (!s || !c)
        return v;
    // Without rates for the date the default Aliquotas is used instead of failing, so it is
    // ConferirItem, run beforehand, that stops such an item.
    const Aliquotas a = t.AliquotasEm(emissao).value_or(Aliquotas{});
    // Only the group is marked; no amounts are calculated for it here.
    if (s->gMono) {
        v.grupo = Grupo::Mono;
        return v;
    }
    if (s->gTransfCred || s->gAjusteCompet) {
        v.grupo = s->gTransfCred ? Grupo::TransfCred : Grupo::AjusteCompet;
        // Each IBS share is rounded before the addition, so the sum can differ from rounding the
        // two rates together. These amounts go to their own fields and Somar leaves them out.
        v.vIBSMovido = dinheiro(bruto(e.vBC, a.ibsUF)) + dinheiro(bruto(e.vBC, a.ibsMun));
        v.vCBSMovido = dinheiro(bruto(e.vBC, a.cbs));
        v.competApur = emissao.toString(QStringLiteral("yyyy-MM"));
        return v;
    }
    if (!s->gIBSCBS)
        return v;
    v.grupo = Grupo::IBSCBS;
    v.vBC = dinheiro(e.vBC);
    v.red = s->gRed;
    v.dif = s->gDif;
    v.pDif = v.dif ? e.pDif : Decimal();
    v.tribRegular = c->tribRegular;
    // Works out one share from its rate and its reduction. With a base of 1000.00, a rate of 10, a
    // reduction of 60 and a deferral of 25: the effective rate is 10 * (100 - 60) / 100 = 4, the
    // full amount 40.00, the deferred part 10.00 and vAmount 30.00.
    const auto parcela = [&](const Decimal &aliquota, const Decimal &reducao) {
        Parcela p;
        // Under tribRegular the rate is zero, so the share's amounts are zero too; the real rates
        // go to the pReg and vReg fields below.
        p.p = v.tribRegular ? Decimal() : aliquota;
        Decimal efetiva = p.p;
        // Without a reduction pRedAliq and pAliqEfet keep their defaults and the plain rate is
        // applied.
        if (v.red) {
            p.pRedAliq = reducao;
            p.pAliqEfet = (p.p * (cem() - reducao)).divide(cem(), 4);
            efetiva = p.pAliqEfet;
        }
        const Decimal valor = bruto(v.vBC, efetiva);
        if (v.dif)
            p.vDif = dinheiro(valor * v.pDif.divide(cem(), 10));
        // The deferred part is taken from the unrounded amount and then subtracted from the
        // rounded one, so vDif plus vAmount gives exactly the rounded full amount.
        p.vAmount = dinheiro(valor) - p.vDif;
        return p;
    };
    // The state and municipal shares both use the IBS reduction; the CBS has its own.
    v.uf = parcela(a.ibsUF, c->pRedIBS);
    v.mun = parcela(a.ibsMun, c->pRedIBS);
    v.cbs = parcela(a.cbs, c->pRedCBS);
    // Added from the rounded shares, so it agrees with them to the cent until a presumed credit is
    // deducted further down.
    v.vIBS = v.uf.vAmount + v.mun.vAmount;
    if (v.tribRegular) {
        // the regular taxation the operation would have: full rates
        v.cstReg = QStringLiteral("000");
        v.cClassTribReg = QStringLiteral("000001");
        // Taken from the register's rates and not from v.uf.p, which is zero in this case.
        // Reductions and deferral do not enter these amounts.
        v.pRegUF = a.ibsUF;
        v.vRegUF = dinheiro(bruto(v.vBC, a.ibsUF));
        v.pRegMun = a.ibsMun;
        v.vRegMun = dinheiro(bruto(v.vBC, a.ibsMun));
        v.pRegCBS = a.cbs;
        v.vRegCBS = dinheiro(bruto(v.vBC, a.cbs));
    }
    if (!e.cCredPres.trimmed().isEmpty()) {
        // May be null for an unknown code; the credit is then still calculated, but nothing is
        // deducted.
        const CreditoPresumido *p = t.Credito(e.cCredPres, emissao);
        v.credPres = true;
        v.cCredPres = e.cCredPres.trimmed();
        v.vBCCredPres = v.vBC;
        // A percentage that is not positive switches off that tax's part, and its credit amount is
        // zero.
        v.gIBSCredPres = e.pCredPresIBS.sign() > 0;
        v.gCBSCredPres = e.pCredPresCBS.sign() > 0;
        v.pCredPresIBS = e.pCredPresIBS;
        v.pCredPresCBS = e.pCredPresCBS;
        v.vCredPresIBS = v.gIBSCredPres ? dinheiro(bruto(v.vBC, e.pCredPresIBS)) : Decimal();
        v.vCredPresCBS = v.gCBSCredPres ? dinheiro(bruto(v.vBC, e.pCredPresCBS)) : Decimal();
        // Only vIBS is lowered: with 10.00 of IBS and a credit of 2.00 it becomes 8.00, while the
        // state and municipal amounts stay whole. From here on vIBS is no longer the sum of the
        // two, and the same holds for the totals.
        if (p && p->deduz)
            v.vIBS -= v.vCredPresIBS;
    }
    return v;
}

bool Totais::comIBS() const
{
    // The deferred amounts count too: an item deferred at 100 percent has no IBS left to pay, yet
    // its vDif still makes the subgroup appear. The base alone does not.
    return !(vDifUF.isZero() && vIBSUF.isZero() && vDifMun.isZero() && vIBSMun.isZero() && vIBS.isZero() && vCredPresIBS.isZero());
}

bool Totais::comCBS() const { return !(vDifCBS.isZero() && vCBS.isZero() && vCredPresCBS.isZero()); }

Totais Somar(const std::vector<ValoresItem> &itens)
{
    Totais t;
    for (const ValoresItem &v : itens) {
        // Items of the other groups add nothing, not even to the base.
        if (v.grupo != Grupo::IBSCBS)
            continue;
        t.vBC += v.vBC;
        t.vDifUF += v.uf.vDif;
        t.vIBSUF += v.uf.vAmount;
        t.vDifMun += v.mun.vDif;
        t.vIBSMun += v.mun.vAmount;
        t.vIBS += v.vIBS;
        t.vCredPresIBS += v.vCredPresIBS;
        t.vDifCBS += v.cbs.vDif;
        t.vCBS += v.cbs.vAmount;
        t.vCredPresCBS += v.vCredPresCBS;
    }
    return t;
}

QStringList ConferirTotais(const std::vector<ValoresItem> &itens, const Totais &totais)
{
    // The expected values come from the same Somar, so a rule changed there changes this check
    // with it.
    const Totais s = Somar(itens);
    QStringList m;
    // In each pair the first value is the total given and the second the sum of the items; the
    // name is what the message shows.
    const std::pair<const char *, std::pair<Decimal, Decimal>> campos[] = {
        {"vBCIBSCBS", {totais.vBC, s.vBC}},       {"vDif do IBS UF", {totais.vDifUF, s.vDifUF}},
        {"vIBSUF", {totais.vIBSUF, s.vIBSUF}},     {"vDif do IBS municipal", {totais.vDifMun, s.vDifMun}},
        {"vIBSMun", {totais.vIBSMun, s.vIBSMun}},  {"vIBS", {totais.vIBS, s.vIBS}},
        {"vCredPres do IBS", {totais.vCredPresIBS, s.vCredPresIBS}},
        {"vDif da CBS", {totais.vDifCBS, s.vDifCBS}}, {"vCBS", {totais.vCBS, s.vCBS}},
        {"vCredPres da CBS", {totais.vCredPresCBS, s.vCredPresCBS}}};
    // The comparison is exact, with no tolerance, so a difference of one cent is reported.
    for (const auto &[nome, valores] : campos)
        if (!(valores.first == valores.second))
            m << QStringLiteral("O total %1 do IBS/CBS (%2) não é a soma dos itens (%3).")
                     .arg(QString::fromLatin1(nome), br(valores.first), br(valores.second));
    return m;
}

bool DocumentoComIbsCbs(bool regimeNormal, bool simplesComIbsCbs, const Tabelas &t, const QDate &emissao)
{
    if (!regimeNormal && !simplesComIbsCbs)
        return false;
    // Only the existence of a row not after the date counts, not its year. With rates of 2026
    // alone, a document of 2027 still carries the groups, and ConferirItem then refuses the items
    // that need rates.
    return t.AliquotasEm(emissao).has_value();
}

EntradasDocumento EntradasDoDocumento(Connection &c, int empresa, int transacao, const QString &origem,
                                      const QString &destino, const std::vector<ItemDocumento> &itens, const Tabelas &t,
                                      const QString &modelo, const QDate &emissao)
{
    // An item without a tax set, or without one of its two codes, adds a refusal but no entry. The
    // entries can therefore be fewer than the items, and must be matched by nItem rather than by
    // position.
    EntradasDocumento r;
    for (const ItemDocumento &i : itens) {
        const QString item = nomeDoItem(i.nItem, i.produto, i.servico);
        const QString chave = QStringLiteral("transação %1, grupo de tributação %2, de %3 para %4")
                                  .arg(transacao)
                                  .arg(i.grupoTributacao)
                                  .arg(origem.trimmed().toUpper(), destino.trimmed().toUpper());
        // The look-up runs for each item, since the tax group can differ from one to the next.
        const std::optional<TributacaoItem> conjunto = BuscarTributacao(c, empresa, transacao, i.grupoTributacao, origem, destino);
        if (!conjunto) {
            r.recusas << item + QStringLiteral(": não há conjunto de tributação (%1) para o IBS/CBS; cadastre-o em "
                                               "Grupos de Tributação > Conjuntos de Tributação.")
                                    .arg(chave);
            continue;
        }
        EntradaItem e;
        e.nItem = i.nItem;
        e.produto = i.produto;
        e.servico = i.servico;
        e.cst = conjunto->cstIbsCbs.trimmed();
        // The set's classification wins; the product's is used only where the set leaves it blank.
        e.cClassTrib = conjunto->cClassTrib.trimmed().isEmpty() ? i.cClassTribProduto.trimmed() : conjunto->cClassTrib.trimmed();
        e.pDif = conjunto->pDifIbsCbs;
        e.cCredPres = conjunto->cCredPres.trimmed();
        e.pCredPresIBS = conjunto->pCredPresIbs;
        e.pCredPresCBS = conjunto->pCredPresCbs;
        // Tested before ConferirItem so that the message can name the set and the register to
        // correct. When both codes are missing only the CST is mentioned, and the hint about the
        // product's register appears just for a product that lacks the classification.
        if (e.cst.isEmpty() || e.cClassTrib.isEmpty()) {
            r.recusas << item + QStringLiteral(": o conjunto de tributação %1 (%2) não tem %3 do IBS/CBS; informe-o no "
                                               "cadastro de Conjuntos de Tributação (Grupos de Tributação)%4.")
                                    .arg(conjunto->conjunto)
                                    .arg(chave,
                                         e.cst.isEmpty() ? QStringLiteral("o CST") : QStringLiteral("a classificação tributária (cClassTrib)"),
                                         e.cst.isEmpty() || i.servico ? QString() : QStringLiteral(" ou no cadastro do produto"));
            continue;
        }
        r.recusas << ConferirItem(e, t, modelo, emissao);
        // The entry is kept even when ConferirItem refused it, so the caller has to look at
        // recusas before calculating from itens.
        r.itens.push_back(e);
    }
    return r;
}

} // namespace ibscbs
