// Block 1, written in every file: 1010 (which of the block's registers
// follow) and, when the form's fuel box asks, the fuel station's day
// closings of the period: per day a 1300 per fuel, under it a 1310 per tank
// of that fuel and under each tank a 1320 per nozzle it feeds; then per
// pump and day that it sold a 1350 with its seal (1360) and its nozzles
// (1370).
#include "taxbooks/sped/sped_fiscal_block_support.h"
#include "taxbooks/sped/sped_fiscal_records.h"
#include "taxbooks/sped/sped_fiscal_run.h"

#include <algorithm>
#include <vector>

using namespace SpedFiscalBlocos;

namespace {

// the day closings of the period joined to each selection, by date
const QString kFechamentos = QStringLiteral(
    "JOIN VENDA_COMBUSTIVEL_FECHAMENTO F ON F.EMPRESA = X.EMPRESA AND F.NUMERO = X.NUMERO "
    "WHERE X.EMPRESA = :EMPRESA AND F.DATA BETWEEN :INICIO AND :FIM ");

// The result sets belong to this struct and stay null until SelecionarCombustivel fills them, so
// vazio() must not be called on a default-constructed object.
struct Combustivel {
    std::unique_ptr<Query> produtos, tanques, bicos, bombas;
    // The pumps need no test: their selection starts from the same nozzle rows as bicos but with
    // stricter joins, so a pump row implies a nozzle row.
    bool vazio() const { return produtos->IsEmpty() && tanques->IsEmpty() && bicos->IsEmpty(); }
};

Combustivel SelecionarCombustivel(ExecucaoSpedFiscal &run)
{
    // Naming the list keeps its array alive to the end of the function, so the four selections can
    // share the same bound values.
    const std::initializer_list<std::pair<const char *, QVariant>> p = {
        {"EMPRESA", run.empresa}, {"INICIO", run.inicio}, {"FIM", run.fim}};
    Combustivel c;
    // kFechamentos opens with a JOIN and carries the WHERE, so each selection has to alias its own
    // table as X, place its other joins before it and add only the ORDER BY after it.
    c.produtos = Selecionar(run,
                            QStringLiteral("SELECT F.DATA, X.NUMERO, X.PRODUTO, X.ESTOQUE_ABERTURA, X.VOLUME_ENTRADA, "
                                           "X.VOLUME_SAIDA, X.VALOR_AJUSTE_PERDA, X.VALOR_AJUSTE_GANHO "
                                           "FROM VENDA_COMBUSTIVEL_PRODUTO X "
                                           "LEFT JOIN PRODUTO P ON P.EMPRESA = X.EMPRESA AND P.PRODUTO = X.PRODUTO ")
                                + kFechamentos + QStringLiteral("ORDER BY F.DATA, X.NUMERO, P.DESCRICAO, X.PRODUTO"),
                            p);
    c.tanques = Selecionar(run,
                           QStringLiteral("SELECT F.DATA, X.NUMERO, X.TANQUE, T.PRODUTO, X.ESTOQUE_ABERTURA, "
                                          "X.VOLUME_ENTRADA, X.VOLUME_SAIDA, X.VALOR_AJUSTE_PERDA, "
                                          "X.VALOR_AJUSTE_GANHO, X.ESTOQUE_FECHAMENTO FROM VENDA_COMBUSTIVEL_TANQUE X "
                                          "LEFT JOIN TANQUE T ON T.EMPRESA = X.EMPRESA AND T.TANQUE = X.TANQUE ")
                               + kFechamentos + QStringLiteral("ORDER BY F.DATA, X.NUMERO, X.TANQUE"),
                           p);
    // The LEFT JOINs keep a closing row whose nozzle or tank is not registered, whereas the inner
    // joins of the pump selection below leave out a nozzle without a pump.
    c.bicos = Selecionar(run,
                         QStringLiteral("SELECT F.DATA, X.NUMERO, B.BOMBA, X.BICO, T.PRODUTO, B.TANQUE, "
                                        "X.MOTIVO_INTERVENCAO, X.NUMERO_INTERVENCAO, X.NOME_INTERVENTOR, "
                                        "X.CNPJ_EMPRESA_RESPONSAVEL, X.CPF_TECNICO_RESPONSAVEL, X.CONTADOR_FINAL, "
                                        "X.CONTADOR_INICIAL, X.AFERICAO FROM VENDA_COMBUSTIVEL_BICO X "
                                        "LEFT JOIN BOMBA_BICO B ON B.EMPRESA = X.EMPRESA AND B.BICO = X.BICO "
                                        "LEFT JOIN TANQUE T ON T.EMPRESA = B.EMPRESA AND T.TANQUE = B.TANQUE ")
                             + kFechamentos + QStringLiteral("ORDER BY F.DATA, B.BOMBA, X.BICO, T.PRODUTO, B.TANQUE"),
                         p);
    // the pumps that sold, one row per pump and day
    c.bombas = Selecionar(run,
                          QStringLiteral("SELECT DISTINCT F.DATA, B.BOMBA, BO.NUMERO_LACRE, BO.DATA_APLICACAO, "
                                         "BO.SERIE, BO.FABRICANTE, BO.MODELO, BO.TIPO_MEDICAO "
                                         "FROM VENDA_COMBUSTIVEL_BICO X "
                                         "JOIN BOMBA_BICO B ON B.EMPRESA = X.EMPRESA AND B.BICO = X.BICO "
                                         "JOIN BOMBA BO ON BO.EMPRESA = B.EMPRESA AND BO.BOMBA = B.BOMBA ")
                              + kFechamentos + QStringLiteral("ORDER BY F.DATA, B.BOMBA"),
                          p);
    return c;
}

// the rows of a selection ordered by date that fall on one day
std::vector<int> DoDia(const Query &q, const QDate &dia)
{
    // The result holds row indexes into q, not rows, in the order of the selection. They are valid
    // only for that same query, and a day without rows gives an empty list.
    std::vector<int> linhas;
    for (int i = 0; i < q.RecordCount(); ++i)
        if (Linha{q, i}.data("DATA") == dia)
            linhas.push_back(i);
    return linhas;
}

// the movement fields 1300 and 1310 share: what was available, what the
// books hold and the physical closing after losses and gains
template <class R> Decimal Movimento(R &r, const Linha &l)
{
    // With an opening of 1000, entries of 500, sales of 300, a loss of 10 and a gain of 5,
    // VOL_DISP is 1500, ESTQ_ESCR is 1200 and the value returned is 1195. The closing is returned
    // rather than set because 1310 takes it from another source.
    const Decimal abertura = l.d("ESTOQUE_ABERTURA"), entradas = l.d("VOLUME_ENTRADA"), saidas = l.d("VOLUME_SAIDA"),
                  perda = l.d("VALOR_AJUSTE_PERDA"), ganho = l.d("VALOR_AJUSTE_GANHO");
    r.set("ESTQ_ABERT", abertura).set("VOL_ENTR", entradas).set("VOL_DISP", abertura + entradas);
    r.set("VOL_SAIDAS", saidas).set("ESTQ_ESCR", abertura + entradas - saidas);
    r.set("VAL_AJ_PERDA", perda).set("VAL_AJ_GANHO", ganho);
    return abertura + entradas - saidas - perda + ganho;
}

// Writes 1300, 1310 and 1320 in nesting order, a parent always before its children. The record
// objects are reused for every row, and each write sets the same fields again, so a field added
// for one row has to be set for all.
class Fechamentos
{
public:
    // Only a reference to the selections is kept, so the Combustivel passed in must outlive this
    // object.
    Fechamentos(TSpedFiscal &a, const Combustivel &c) : c_(c), r1300(a), r1310(a), r1320(a) {}

    // one day: each fuel with its tanks and their nozzles; a tank or a
    // nozzle that names no fuel of the day still goes, after the day's last
    void Dia(const QDate &dia)
    {
        const std::vector<int> produtos = DoDia(*c_.produtos, dia);
        // The tank and nozzle lists are not const because they double as a record of what is still
        // to be written: an entry becomes -1 once its row has gone out.
        std::vector<int> tanques = DoDia(*c_.tanques, dia);
        std::vector<int> bicos = DoDia(*c_.bicos, dia);
        for (int p : produtos) {
            const Linha l{*c_.produtos, p};
            r1300.set("COD_ITEM", l.aparado("PRODUTO")).set("DT_FECH", dia);
            // Movimento sets the other movement fields of r1300 while its argument is evaluated,
            // so this one call completes the record before Gravar.
            r1300.set("FECH_FISICO", Movimento(r1300, l));
            r1300.Gravar();
            for (int &t : tanques) {
                // The sign is tested first because -1 is no row index and must not reach Linha.
                if (t < 0 || Linha{*c_.tanques, t}.n("PRODUTO") != l.n("PRODUTO"))
                    continue;
                Tanque(t, bicos);
                // Marks the tank as written. Without it, a second row of the same fuel on that day
                // would write the tank again, and so would the loop for the leftovers.
                t = -1;
            }
        }
        // The leftover tanks go before the leftover nozzles, since Tanque still claims the nozzles
        // it feeds.
        for (int t : tanques)
            if (t >= 0)
                Tanque(t, bicos);
        for (int b : bicos)
            if (b >= 0)
                Bico(b);
    }

private:
    void Tanque(int t, std::vector<int> &bicos)
    {
        const Linha l{*c_.tanques, t};
        r1310.set("NUM_TANQUE", l.aparado("TANQUE"));
        // The computed closing is dropped on purpose here: a tank has its own stored
        // ESTOQUE_FECHAMENTO, set on the next line, while a fuel has only the calculated one.
        Movimento(r1310, l);
        r1310.set("FECH_FISICO", l.d("ESTOQUE_FECHAMENTO"));
        r1310.Gravar();
        // The list is the caller's, passed by reference, so a nozzle claimed by this tank is
        // skipped by the tanks that follow and by the final loop of Dia.
        for (int &b : bicos) {
            if (b < 0 || Linha{*c_.bicos, b}.n("TANQUE") != l.n("TANQUE"))
                continue;
            Bico(b);
            b = -1;
        }
    }
    void Bico(int b)
    {
        const Linha l{*c_.bicos, b};
        const Decimal fecha = l.d("CONTADOR_FINAL"), abre = l.d("CONTADOR_INICIAL"), afericao = l.d("AFERICAO");
        r1320.set("NUM_BICO", l.n("BICO")).set("NR_INTERV", l.d("NUMERO_INTERVENCAO"));
        r1320.set("MOT_INTERV", l.aparado("MOTIVO_INTERVENCAO")).set("NOM_INTERV", l.aparado("NOME_INTERVENTOR"));
        r1320.set("CNPJ_INTERV", l.aparado("CNPJ_EMPRESA_RESPONSAVEL"));
        r1320.set("CPF_INTERV", l.aparado("CPF_TECNICO_RESPONSAVEL"));
        r1320.set("VAL_FECHA", fecha).set("VAL_ABERT", abre).set("VOL_AFERI", afericao);
        // The volume sold is the counter's advance less the test volume: from 15000 to 15200 with
        // an AFERICAO of 20 it is 180.
        r1320.set("VOL_VENDAS", fecha - abre - afericao);
        r1320.Gravar();
    }

    const Combustivel &c_;
    TRegistro1300 r1300;
    TRegistro1310 r1310;
    TRegistro1320 r1320;
};

void GerarBombas(TSpedFiscal &a, const Combustivel &c)
{
    TRegistro1350 r1350(a);
    TRegistro1360 r1360(a);
    TRegistro1370 r1370(a);
    const Query &bombas = *c.bombas;
    for (int i = 0; i < bombas.RecordCount(); ++i) {
        const Linha b{bombas, i};
        r1350.set("SERIE", b.aparado("SERIE")).set("FABRICANTE", b.aparado("FABRICANTE"));
        // TIPO_MEDICAO is cut to its first character; an empty value stays empty.
        r1350.set("MODELO", b.aparado("MODELO")).set("TIPO_MEDICAO", b.aparado("TIPO_MEDICAO").left(1));
        r1350.Gravar();
        r1360.set("NUM_LACRE", b.aparado("NUMERO_LACRE")).set("DT_APLICACAO", b.data("DATA_APLICACAO"));
        r1360.Gravar();
        // the pump's nozzles that sold that day
        for (int n : DoDia(*c.bicos, b.data("DATA"))) {
            const Linha l{*c.bicos, n};
            // DoDia narrows the nozzles to the day only, so those of other pumps have to be passed
            // over here.
            if (l.n("BOMBA") != b.n("BOMBA"))
                continue;
            r1370.set("NUM_BICO", l.aparado("BICO")).set("COD_ITEM", l.aparado("PRODUTO"));
            r1370.set("NUM_TANQUE", l.aparado("TANQUE"));
            r1370.Gravar();
        }
    }
}

} // namespace

void GerarBloco1(ExecucaoSpedFiscal &run)
{
    TSpedFiscal &a = run.arquivo;
    Combustivel c;
    // The order of the && matters: without the fuel box nothing is selected, c keeps its null
    // pointers and vazio() is not reached.
    const bool combustivel = run.combustivel && !(c = SelecionarCombustivel(run)).vazio();
    // The block is always opened as having data, because the 1010 is written even when there is no
    // fuel to report.
    a.AberturaBloco1(QStringLiteral("0"));

    TRegistro1010 r1010(a);
    for (const char *indicador :
         {"IND_EXP", "IND_CCRF", "IND_COMB", "IND_USINA", "IND_VA", "IND_EE", "IND_CART", "IND_FORM", "IND_AER",
                                   "IND_GIAF1", "IND_GIAF3", "IND_GIAF4", "IND_REST_RESSARC_COMPL_ICMS"})
        r1010.set(indicador, "N");
    if (combustivel)
        r1010.set("IND_COMB", "S");
    r1010.Gravar();

    if (combustivel) {
        Situacao(run, QStringLiteral("Processando Combustíveis..."));
        Fechamentos fechamentos(a, c);
        // each day of the period with a closing once, however many closings it had
        std::vector<QDate> dias;
        for (const Query *q : {c.produtos.get(), c.tanques.get(), c.bicos.get()})
            for (int i = 0; i < q->RecordCount(); ++i) {
                const QDate dia = Linha{*q, i}.data("DATA");
                // All three selections are searched, so a day that has only tank or nozzle rows is
                // not lost.
                if (std::find(dias.begin(), dias.end(), dia) == dias.end())
                    dias.push_back(dia);
            }
        // The dates were gathered one selection after another, so a day found only among the tanks
        // sits behind the last fuel day until this sort.
        std::sort(dias.begin(), dias.end());
        for (const QDate &dia : dias) {
            // Cancellation is looked at between days, so a day once begun is written whole.
            // Returning here also skips the pumps and the closing of the block.
            if (Cancelado(run))
                return;
            fechamentos.Dia(dia);
        }
        // The pumps follow after all the days because a 1350 is not a child of a 1300.
        GerarBombas(a, c);
    }
    a.FecharBloco1();
}
