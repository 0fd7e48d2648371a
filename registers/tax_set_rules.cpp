/*
 * Works out what a tax set should hold and whether it may be saved, from values passed in alone.
 * When a transaction is typed, PadroesDoRegime turns the company's regime text into PIS and COFINS
 * defaults, and ValoresDaTransacao lays those and the states over the set's current values. At
 * save time ValidarConjunto walks the table from RegrasConjunto in order and stops at the first
 * rule whose test holds. The helpers at the top normalise states and codes so that the rules
 * compare like with like. No state changes between calls, so results depend on the arguments only.
 */
#include "tax_set_rules.h"

#include <QStringList>

namespace {

const QString kListaSimples = QStringLiteral("101-102-103-201-202-203-300-400-500-900");
const QString kListaNormal = QStringLiteral("00-10-20-30-40-41-50-51-60-70-90");

using C = ConjuntoEmValidacao;

QString uf(const QString &s) { return s.trimmed().toUpper(); }
bool origemNaEmpresa(const C &c) { return uf(c.ufOrigem) == uf(c.ufEmpresa); }
bool destinoNaEmpresa(const C &c) { return uf(c.ufDestino) == uf(c.ufEmpresa); }
// The size test matters: an empty digit would otherwise count as contained in any list, and a
// transaction without a digit would match these rules. tipo(c, "15") holds for "1" and for "5",
// not for "15".
bool tipo(const C &c, const char *digitos) { return c.digitoCfop.size() == 1 && QString::fromLatin1(digitos).contains(c.digitoCfop); }
// Compared as text by the last two rules of the table, so the leading zero counts: "01" matches
// there, "1 " does not.
QString regime(const C &c) { return c.enquadramento.left(2); }
// The number loses its leading zeros, so CST 00 comes out as "0"; naLista pads it back before the
// lookup.
QString cst(const C &c) { return QString::number(c.cstIcms); }

QString interestadual(const C &c, const char *linha)
{
    return QStringLiteral("Atenção: Transação Interestadual com UF Errada !!!\r") + QString::fromUtf8(linha) + uf(c.ufEmpresa);
}

// Splits the list and compares whole codes, so a fragment such as "0-1" never matches. Padding
// only lengthens: with width 2, "0" becomes "00" and is found, while "101" stays as it is and is
// not.
bool naLista(const QString &codigo, int largura, const QString &lista)
{
    return lista.split(QLatin1Char('-')).contains(codigo.rightJustified(largura, QLatin1Char('0')));
}

} // namespace

int NumeroRegime(const QString &enquadramento)
{
    bool ok = false;
    // The trim lets a one-digit prefix through: "2 - Lucro" gives "2 ", then 2, the same as "02".
    const int n = enquadramento.left(2).trimmed().toInt(&ok);
    return ok ? n : 0;
}

PadroesRegime PadroesDoRegime(const QString &enquadramento)
{
    PadroesRegime p;
    // Regimes other than 2 keep the initial values of the struct, so a change of the general
    // default belongs there and not here.
    if (NumeroRegime(enquadramento) == 2) {
        p.cstPis = p.cstCofins = 1;
        p.aliquotaPis = Decimal::fromInvariantString(QStringLiteral("0.65"));
        p.aliquotaCofins = Decimal::fromInvariantString(QStringLiteral("3.00"));
    }
    return p;
}

ValoresTransacao ValoresDaTransacao(const ValoresTransacao &atuais, const QString &tipoTransacao, const QString &digito,
                                    const QString &ufEmpresa, const PadroesRegime &padroes)
{
    // Starting from the current values keeps whatever no branch below touches. An entry with digit
    // "3", for instance, gets the company's state as destination but keeps its origin and its tax
    // codes.
    ValoresTransacao v = atuais;
    if (tipoTransacao == QLatin1String("E")) {
        // For an interstate entry the origin is some other state, so it is emptied for the user to
        // fill in. With a company in SP, "E" and "2" give an empty origin, destination SP, IPI 49,
        // PIS and COFINS 99 and zero rates.
        if (digito == QLatin1String("2")) {
            v.ufOrigem.clear();
            v.cstIpi = 49;
            v.cstPis = v.cstCofins = 99;
            v.aliquotaIpi = v.aliquotaPis = v.aliquotaCofins = Decimal();
        }
        v.ufDestino = ufEmpresa;
    } else if (tipoTransacao == QLatin1String("S")) {
        v.cstIpi = 99;
        v.cstPis = padroes.cstPis;
        v.cstCofins = padroes.cstCofins;
        v.aliquotaIpi = Decimal();
        v.aliquotaPis = padroes.aliquotaPis;
        v.aliquotaCofins = padroes.aliquotaCofins;
        // The destination of an interstate sale is likewise left for the user, since the save
        // refuses the company's own state there. Digit "7" keeps the destination the set already
        // had.
        if (digito == QLatin1String("6"))
            v.ufDestino.clear();
        v.ufOrigem = ufEmpresa;
    }
    // Comes after the branches on the kind because it overrides their states: in-state digits need
    // both ends in the company's state, which is what the save checks demand.
    if (digito == QLatin1String("1") || digito == QLatin1String("5"))
        v.ufOrigem = v.ufDestino = ufEmpresa;
    // Replaces a CFOP already typed, even one that would fit the new digit.
    v.cfop = digito;
    return v;
}

QString AvisoCfopInvalido(const ConjuntoEmValidacao &c)
{
    return QStringLiteral("CÓDIGO NÃO ENCONTRADO !!!\r\rTRANSAÇÃO :") + c.nomeTransacao +
           QStringLiteral("\rGRUPO TRIBUTAÇÃO :") + c.nomeGrupo + QStringLiteral("\rORIGEM :") + c.ufOrigem +
           QStringLiteral("\rDESTINO:") + c.ufDestino +
           QStringLiteral("\r\rCodigo da Operação deverá ser Iniciado com [") + c.digitoCfop +
           QStringLiteral("]\r\rPressione [F1] para consultar a Tabela");
}

QString ValidarCSTSimples(const QString &codigo)
{
    if (naLista(codigo, 3, kListaSimples))
        return {};
    return QStringLiteral("Código situação tributária inválida para simples nacional !!!\r\rValores válidos [") +
           kListaSimples + QStringLiteral("]");
}

QString ValidarTributacaoNormal(const QString &codigo)
{
    // Tested before the list so that a three-digit code, such as the CSOSN 101, gets its own
    // message. Shorter codes are padded: "0" passes as "00", "5" fails as "05".
    if (codigo.size() >= 3)
        return QStringLiteral("A CST esta errada !!!");
    if (naLista(codigo, 2, kListaNormal))
        return {};
    return QStringLiteral("Código situação tributária inválido !!!\r\rValores válidos [") + kListaNormal +
           QStringLiteral("]");
}

// Order is part of the meaning. An entry with digit "2" and both states at home also matches the
// later rule on the origin, but the earlier rule answers with the message on both. The rule that
// saves with a notice ends the reading too, so a rule placed after it is not applied to the sets
// it matches. The table is built on the first call and lives until the program ends, so the
// reference stays valid; the lambdas capture nothing, as plain function pointers require.
const std::vector<RegraConjunto> &RegrasConjunto()
{
    using D = Desfecho;
    using F = FocoConjunto;
    // clang-format off
    static const std::vector<RegraConjunto> regras = {
        {"um conjunto por empresa, transação, grupo, origem e destino",
         [](const C &c) { return c.conjuntoRepetido != 0; },
         [](const C &c) {
             QString m = QStringLiteral("Já Existe Um Conjunto Cadastrado !!!");
             // Only a change of an existing set names the other one, since there the user may have
             // altered the key of a set that was fine before.
             if (!c.inserindo)
                 m += QStringLiteral("\rA transação, o grupo, a origem e o destino informados já são do conjunto %1.")
                          .arg(c.conjuntoRepetido);
             return m;
         },
         D::Recusa, F::Nenhum, false},
        {"CFOP da tabela, iniciado pelo dígito da transação",
         [](const C &c) { return !c.cfopValido; }, AvisoCfopInvalido, D::Recusa, F::Cfop, false},
        {"estadual: origem e destino na UF da empresa",
         [](const C &c) { return tipo(c, "15") && !(origemNaEmpresa(c) && destinoNaEmpresa(c)); },
         [](const C &c) { return QStringLiteral("Atenção: Transação Estadual com UF Errada !!!\rTransação deverá ser origem e destino para UF:") + uf(c.ufEmpresa); },
         D::Recusa, F::Nenhum, false},
        {"entrada interestadual: não com origem e destino na UF da empresa",
         [](const C &c) { return tipo(c, "2") && origemNaEmpresa(c) && destinoNaEmpresa(c); },
         [](const C &c) { return interestadual(c, "Transação deverá ser origem e destino para UF:"); },
         D::Recusa, F::Nenhum, false},
        {"saída interestadual: origem na UF da empresa",
         [](const C &c) { return tipo(c, "6") && !origemNaEmpresa(c); },
         [](const C &c) { return interestadual(c, "UF origem deve ser igual da UF:"); },
         D::Recusa, F::Nenhum, false},
        {"saída interestadual: destino fora da UF da empresa",
         [](const C &c) { return tipo(c, "6") && destinoNaEmpresa(c); },
         [](const C &c) { return interestadual(c, "UF destino deve ser diferente da UF:"); },
         D::Recusa, F::Nenhum, false},
        {"entrada interestadual: origem fora da UF da empresa",
         [](const C &c) { return tipo(c, "2") && origemNaEmpresa(c); },
         [](const C &c) { return interestadual(c, "UF Origem deve ser diferente da UF:"); },
         D::Recusa, F::Nenhum, false},
        {"entrada interestadual: destino na UF da empresa",
         [](const C &c) { return tipo(c, "2") && !destinoNaEmpresa(c); },
         [](const C &c) { return interestadual(c, "UF Destino deve ser igual da UF:"); },
         D::Recusa, F::Nenhum, false},
        {"importação: origem EX, destino na UF da empresa",
         [](const C &c) { return tipo(c, "3") && !(uf(c.ufOrigem) == QLatin1String("EX") && destinoNaEmpresa(c)); },
         [](const C &c) { return QStringLiteral("Atenção: Transação Exterior com UF Errada !!!\rTransação deverá ser origem do exterior e destino para UF:") + uf(c.ufEmpresa); },
         D::Recusa, F::Nenhum, false},
        {"exportação: origem na UF da empresa, destino EX",
         [](const C &c) { return tipo(c, "7") && !(origemNaEmpresa(c) && uf(c.ufDestino) == QLatin1String("EX")); },
         [](const C &c) { return QStringLiteral("Atenção: Transação Exterior com UF Errada !!!\rTransação deverá ser origem para UF:") + uf(c.ufEmpresa); },
         D::Recusa, F::Nenhum, false},
        {"CST 20 (base reduzida) com base de 100%",
         [](const C &c) { return c.bcIcms == Decimal(100) && c.cstIcms == 20; },
         [](const C &) { return QStringLiteral("Atenção: Você Informou que tem redução nao base de cálculo de ICMS.Informe a Base de Cálculo de ICMS Menor que 100%"); },
         D::Recusa, F::CstIcms, false},
        {"CST 00 (tributada integralmente) com base menor que 100%",
         [](const C &c) { return c.bcIcms < Decimal(100) && c.cstIcms == 0; },
         [](const C &) { return QStringLiteral("Atenção: Você Informou que não tem redução nao base de cálculo de ICMS.Informe a base de cálculo de ICMS = 100"); },
         D::Recusa, F::CstIcms, false},
        {"base de ICMS numa situação não tributada: grava, ICMS dispensado",
         [](const C &c) { return c.bcIcms != Decimal() && c.cstIcms != 0 && c.cstIcms != 10 && c.cstIcms != 20 && c.cstIcms != 101; },
         [](const C &) { return QStringLiteral("Atenção: Você Informou que não é tributado.\rInforme a base de cálculo de ICMS = 0\rCaso contrário o sistema fará o cálculo para ICMS Dispensado !"); },
         D::GravaComAviso, F::BaseIcms, false},
        {"Simples Nacional (01): CSOSN da lista",
         [](const C &c) { return regime(c) == QLatin1String("01") && !ValidarCSTSimples(cst(c)).isEmpty(); },
         [](const C &c) { return ValidarCSTSimples(cst(c)); },
         D::Recusa, F::CstIcms, false},
        {"Lucro Presumido (02): CST da lista",
         [](const C &c) { return regime(c) == QLatin1String("02") && !ValidarTributacaoNormal(cst(c)).isEmpty(); },
         [](const C &c) { return ValidarTributacaoNormal(cst(c)); },
         D::Recusa, F::CstIcms, true},
    };
    // clang-format on
    return regras;
}

ResultadoValidacao ValidarConjunto(const ConjuntoEmValidacao &c)
{
    for (const RegraConjunto &r : RegrasConjunto()) {
        // The message is built only once the test holds, so a rule's text may rely on its own
        // condition.
        if (!r.aplica(c))
            continue;
        ResultadoValidacao v;
        v.grava = r.desfecho == Desfecho::GravaComAviso;
        v.mensagem = r.mensagem(c);
        v.foco = r.foco;
        v.primeiraPagina = r.primeiraPagina;
        // The name points to a string literal of the table, so it outlives the result.
        v.regra = r.nome;
        return v;
    }
    // The default result means save, with nothing to show and no rule named.
    return {};
}
