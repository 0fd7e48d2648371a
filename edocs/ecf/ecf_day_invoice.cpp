#include "ecf_day_invoice.h"

#include "fiscal_printer.h"

#include "invoicing/fiscal_numbering.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QTime>

namespace {

QVariant dec(const Decimal &v) { return QVariant::fromValue(v); }
Decimal porCento(const Decimal &v) { return v.divide(Decimal(100), 10, Decimal::Rounding::HalfEven); }
Decimal centavos(const Decimal &v) { return v.roundHalfEven(2); }

std::unique_ptr<Query> preparar(Connection &c, const char *sql)
{
    auto q = std::make_unique<Query>(&c);
    q->setSQL(QString::fromLatin1(sql));
    return q;
}

bool tributada(const QString &codigo) { return codigo.at(0).isDigit(); }

} // namespace

QString CodigoDispositivo(const QString &situacao)
{
    const QString s = situacao.leftJustified(4, QLatin1Char(' ')).left(4);
    if (s == QLatin1String("F   "))
        return QStringLiteral("FF  ");
    if (s == QLatin1String("I   "))
        return QStringLiteral("II  ");
    if (s == QLatin1String("N   "))
        return QStringLiteral("NN  ");
    if (s == QLatin1String("1200") || s == QLatin1String("1700") || s == QLatin1String("2500"))
        return s;
    return {};
}

std::optional<ItemNotaECF> CalcularItemECF(const Produto60D &p, const TributacaoItem &t, const MapaAliquotasECF &mapa,
                                           QString &aviso)
{
    aviso.clear();
    const QString situacao = p.situacao.leftJustified(4, QLatin1Char(' ')).left(4);
    if (situacao == QLatin1String("CANC") || p.quantidade.sign() <= 0)
        return std::nullopt;
    ItemNotaECF i;
    i.produto = 0;
    i.quantidade = p.quantidade.roundHalfEven(3);
    i.total = p.valor.roundHalfEven(2);
    i.valorUnitario = i.total.divide(i.quantidade, 14, Decimal::Rounding::HalfEven);
    i.cfop = t.cfop;
    i.cstIcms = t.cstIcms;
    i.cstPis = t.cstPis;
    i.cstCofins = t.cstCofins;
    i.aliquotaPis = t.aliquotaPis;
    i.aliquotaCofins = t.aliquotaCofins;
    i.basePis = t.aliquotaPis.sign() > 0 ? i.valorUnitario.roundHalfEven(5) : Decimal();
    i.baseCofins = t.aliquotaCofins.sign() > 0 ? i.valorUnitario.roundHalfEven(5) : Decimal();
    i.baseIcms = t.aliquota > 0 ? i.valorUnitario : Decimal();
    const QString codigo = CodigoDispositivo(situacao);
    if (codigo.isEmpty()) {
        aviso = situacao + QStringLiteral(",Nao Localizado !!!");
        i.baseIcms = i.baseIcms.roundHalfEven(5);
        return i;
    }
    const std::optional<AliquotaMapeada> a = mapa ? mapa(codigo) : std::nullopt;
    if (!a) {
        // the six codes are checked before the import; a map changed since
        // then is told like a field outside the table
        aviso = situacao + QStringLiteral(",Nao Localizado !!!");
        i.baseIcms = i.baseIcms.roundHalfEven(5);
        return i;
    }
    i.cstIcms = a->st;
    i.aliquota = a->codigo;
    i.isento = a->isento;
    i.substituicao = a->substituicao;
    if (tributada(codigo)) {
        i.baseIcms = i.valorUnitario.roundHalfEven(5);
        i.aliquotaIcms = a->icms;
    } else {
        i.baseIcms = Decimal();
        i.aliquotaIcms = Decimal();
    }
    return i;
}

EscrituracaoNotaECF CalcularEscrituracaoECF(const std::vector<ItemNotaECF> &itens)
{
    EscrituracaoNotaECF e;
    // ICMS: situation, CFOP, rate code and percentage, in that order
    struct SomaIcms {
        Decimal valor, base, icms;
        bool isento = false, substituicao = false;
    };
    std::map<std::tuple<int, int, int, Decimal>, SomaIcms> icms;
    std::map<std::pair<int, int>, LinhaFederalECF> federais;
    std::vector<LinhaEscrituracao> acumulaveis;
    for (const ItemNotaECF &i : itens) {
        SomaIcms &s = icms[{i.cstIcms, i.cfop, i.aliquota, i.aliquotaIcms}];
        s.valor += i.total;
        if (i.aliquotaIcms.sign() > 0) {
            const Decimal base = centavos(i.baseIcms * i.quantidade);
            s.base += base;
            s.icms += porCento(base * i.aliquotaIcms);
        }
        s.isento = i.isento;
        s.substituicao = i.substituicao;

        LinhaFederalECF &f = federais[{i.cstPis, i.cfop}];
        f.cst = i.cstPis;
        f.cfop = i.cfop;
        const Decimal basePis = centavos(i.basePis * i.quantidade);
        const Decimal baseCofins = centavos(i.baseCofins * i.quantidade);
        f.basePis += basePis;
        f.baseCofins += baseCofins;
        f.pis += centavos(porCento(basePis * i.aliquotaPis));
        f.cofins += centavos(porCento(baseCofins * i.aliquotaCofins));

        if (!i.acumuladores.empty()) {
            LinhaEscrituracao l;
            l.valor = i.total;
            l.qtd = Decimal(1);
            l.acumuladores = i.acumuladores;
            acumulaveis.push_back(std::move(l));
        }
    }
    int sequencia = 0;
    for (const auto &[chave, s] : icms) {
        LinhaIcmsECF r;
        r.sequencia = ++sequencia;
        r.cst = std::get<0>(chave);
        r.cfop = std::get<1>(chave);
        r.aliquota = std::get<2>(chave);
        r.percentual = std::get<3>(chave);
        r.valorContabil = centavos(s.valor);
        if (r.percentual.sign() > 0) {
            r.baseCalculo = centavos(s.base);
            r.valorIcms = centavos(s.icms);
        } else if (s.isento) {
            r.isentas = r.valorContabil;
        } else if (s.substituicao) {
            r.outras = r.valorContabil;
        }
        e.total += r.valorContabil;
        e.baseIcms += r.baseCalculo;
        e.valorIcms += r.valorIcms;
        e.isentas += r.isentas;
        e.outras += r.outras;
        e.icms.push_back(r);
    }
    for (const auto &[chave, f] : federais) {
        e.pis += f.pis;
        e.cofins += f.cofins;
        e.federais.push_back(f);
    }
    if (!acumulaveis.empty())
        e.acumuladores = CalcularEscrituracaoSaida(acumulaveis).acumuladores;
    return e;
}

// ---- the writer

NotaDiaECF::NotaDiaECF(Connection &c) : c_(c)
{
    cabecalho_ = preparar(
        c, "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, DOCUMENTO_FINAL, FORMAPGTO, ESPECIE, "
           "LANCAMENTO_ECF, SITUACAO_DOCUMENTO, CONTABILIDADE, MODELO, SERIE, EMISSAO, CLIENTE, MENSAGEM, "
           "TRANSPORTADOR, FRETE, CANCELADA, FRETE_TIPO, ROMANEIO, TOTAL, TOTAL_PRODUTO, VALOR_CONTABIL, "
           "BASE_CALCULO_ICMS, ICMS, ISENTAS_ICMS, OUTRAS_ICMS, PIS, COFINS, LACTO_USUARIO, LACTO_TERMINAL, "
           "LACTO_DATA, LACTO_HORA) VALUES (?, ?, ?, ?, ?, 1, '1', ?, 0, ?, ?, '2D', ?, ?, 1, 1, 0, 'N', '1', 0, "
           "0, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?)");
    item_ = preparar(c, "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, CFOP, PRODUTO, QTD, VALOR, TOTAL, "
                        "ALIQUOTA_ICMS, BASE_CALCULO_ICMS, DESCONTO, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA, "
                        "BASE_CALCULO_IPI, ALIQUOTA_IPI, BASE_CALCULO_PIS, ALIQUOTA_PIS, BASE_CALCULO_COFINS, "
                        "ALIQUOTA_COFINS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, 0, 0, ?, ?, ?, ?)");
    icms_ = preparar(c, "INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CST_ICMS, CFOP, VALOR_CONTABIL, "
                        "ALIQUOTA, VALOR_ICMS, BASE_CALCULO, ISENTAS, OUTRAS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // one row per PIS situation and CFOP carries both taxes: no tax code
    // and no rate of its own in the key
    federal_ = preparar(c, "INSERT INTO NF_SAIDA_FEDERAL (EMPRESA, NUMERO, IMPOSTO, CST, CFOP, ALIQUOTA, BC_PIS, "
                           "BC_COFINS, PIS, COFINS, CSLL, IR) VALUES (?, ?, 0, ?, ?, 0, ?, ?, ?, ?, 0, 0)");
    acumulador_ = preparar(c, "INSERT INTO NF_SAIDA_ACUMULADOR (EMPRESA, NUMERO, SEQUENCIA, GT, IMPOSTO, VLR_CONTABIL, "
                              "BASE_CALCULO, ALIQUOTA, VLR_IMPOSTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    totais_ = preparar(c, "UPDATE NF_SAIDA SET TOTAL = ?, TOTAL_PRODUTO = ?, VALOR_CONTABIL = ?, BASE_CALCULO_ICMS = ?, "
                          "ICMS = ?, ISENTAS_ICMS = ?, OUTRAS_ICMS = ?, PIS = ?, COFINS = ? "
                          "WHERE EMPRESA = ? AND NUMERO = ?");
    acumuladores_ = preparar(c, "SELECT A.IMPOSTO, A.ALIQUOTA, A.BASE_CALCULO, I.DESCRICAO FROM CONJUNTO_ACUMULADOR A "
                                "JOIN IMPOSTO_CADASTRO I ON I.EMPRESA = A.EMPRESA AND I.CODIGO = A.IMPOSTO "
                                "WHERE A.EMPRESA = :EMPRESA AND A.TRANSACAO = :TRANSACAO AND A.GRUPO = :GRUPO "
                                "AND A.CONJUNTO = :CONJUNTO "
                                "ORDER BY A.IMPOSTO");
}

NotaDiaECF::~NotaDiaECF() = default;

int NotaDiaECF::GerarNF(const CabecalhoNotaECF &h)
{
    const int numero = int(LancamentoNFSaida(c_));
    cabecalho_->ExecSQL({h.empresa, numero, h.transacao, h.cooInicial, h.cooFinal, h.crz, h.lancamentoContabil,
                         h.modelo, h.dia, h.cliente, h.usuario.left(30), h.terminal.left(30), QDate::currentDate(),
                         QTime::currentTime()});
    return numero;
}

void NotaDiaECF::ImportarProduto(int empresa, int numero, int item, const ItemNotaECF &i)
{
    item_->ExecSQL({empresa, numero, item, i.cfop, i.produto, dec(i.quantidade), dec(i.valorUnitario.roundHalfEven(6)),
                    dec(i.total), dec(i.aliquotaIcms), dec(i.baseIcms.roundHalfEven(6)), i.cstIcms, i.cstPis,
                    i.cstCofins, i.aliquota, dec(i.basePis), dec(i.aliquotaPis), dec(i.baseCofins),
                    dec(i.aliquotaCofins)});
}

EscrituracaoNotaECF NotaDiaECF::GerarEscrituracao(int empresa, int numero, const std::vector<ItemNotaECF> &itens)
{
    EscrituracaoNotaECF e = CalcularEscrituracaoECF(itens);
    for (const LinhaIcmsECF &r : e.icms)
        icms_->ExecSQL({empresa, numero, r.sequencia, r.cst, r.cfop, dec(r.valorContabil), dec(r.percentual),
                        dec(r.valorIcms), dec(r.baseCalculo), dec(r.isentas), dec(r.outras)});
    for (const LinhaFederalECF &f : e.federais)
        federal_->ExecSQL({empresa, numero, f.cst, f.cfop, dec(f.basePis), dec(f.baseCofins), dec(f.pis),
                           dec(f.cofins)});
    for (const LinhaAcumulador &a : e.acumuladores)
        acumulador_->ExecSQL({empresa, numero, a.sequencia, a.grupo, a.imposto, dec(a.valorContabil),
                              dec(a.baseCalculo), dec(a.aliquota), dec(a.valorImposto)});
    totais_->ExecSQL({dec(e.total), dec(e.total), dec(e.total), dec(e.baseIcms), dec(e.valorIcms), dec(e.isentas),
                      dec(e.outras), dec(e.pis), dec(e.cofins), empresa, numero});
    return e;
}

const std::vector<AcumuladorLinha> &NotaDiaECF::Acumuladores(const TributacaoItem &t)
{
    const auto chave = std::make_tuple(t.empresa, t.transacao, t.grupo, t.conjunto);
    auto it = cacheAcumuladores_.find(chave);
    if (it != cacheAcumuladores_.end())
        return it->second;
    acumuladores_->Close();
    acumuladores_->setParam(0, t.empresa);
    acumuladores_->setParam(1, t.transacao);
    acumuladores_->setParam(2, t.grupo);
    acumuladores_->setParam(3, t.conjunto);
    acumuladores_->Open();
    std::vector<AcumuladorLinha> v;
    for (int r = 0; r < acumuladores_->RecordCount(); ++r) {
        AcumuladorLinha a;
        a.grupo = t.grupo;
        a.imposto = int(dbvalue::toInt(acumuladores_->value(QStringLiteral("IMPOSTO"), r)));
        a.aliquota = dbvalue::toDecimal(acumuladores_->value(QStringLiteral("ALIQUOTA"), r));
        a.baseCalculo = dbvalue::toDecimal(acumuladores_->value(QStringLiteral("BASE_CALCULO"), r));
        a.descricao = dbvalue::toString(acumuladores_->value(QStringLiteral("DESCRICAO"), r)).trimmed();
        v.push_back(std::move(a));
    }
    return cacheAcumuladores_.emplace(chave, std::move(v)).first->second;
}
