#include "cte_data_module.h"

#include "core/kernel/calc_fields.h"
#include "core/kernel/data_chain.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/utils/text_routines.h"

#include <memory>
#include <stdexcept>

TDMCTe *DMCTe = nullptr;

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

std::unique_ptr<TDMCTe> &instancia()
{
    static std::unique_ptr<TDMCTe> m;
    return m;
}

struct RegistroCTe {
    RegistroCTe()
    {
        CriacaoAplicacao::registrar(QStringLiteral("TDMCTe"), [] {
            LiberarDMCTe();
            auto m = std::shared_ptr<TDMCTe>(new TDMCTe, [](TDMCTe *p) {
                if (DMCTe == p)
                    DMCTe = nullptr;
                delete p;
            });
            DMCTe = m.get();
            return std::static_pointer_cast<void>(m);
        });
    }
} registroCTe;

Row procurar(const char *sql, const QVariantList &valores)
{
    ::Query q(&VIVudorov->CONEXAO);
    q.setSQL(L(sql));
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    q.Open();
    return q.IsEmpty() ? Row{} : q.rows().front();
}

QVariant valor(ClientDataSet &ds, const char *campo) { return ds.FieldByName(L(campo)).Value(); }
int inteiro(ClientDataSet &ds, const char *campo)
{
    const QVariant v = valor(ds, campo);
    return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
}
void definir(ClientDataSet &ds, const char *campo, const QVariant &v) { Definir(ds, L(campo), v); }
QString texto(const Row &r, int i) { return int(r.size()) > i && !dbvalue::isNull(r[size_t(i)]) ? dbvalue::toString(r[size_t(i)]).trimmed() : QString(); }

void data(ClientDataSet &ds, const char *campo, const char *destino)
{
    const Field &f = ds.FieldByName(L(campo));
    definir(ds, destino, f.IsNull() ? QString() : DiaSemana(f.AsDate()));
}

} // namespace

TDMCTe::TDMCTe()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    MontarCadeia(VIVudorov->CONEXAO, SQL_CTE, DSP_CTE, CTe, L("CTe"),
                 L("SELECT * FROM CTE WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"), L("EMPRESA;NUMERO"), true);
    MontarCadeia(VIVudorov->CONEXAO, SQL_DOCUMENTO, DSP_DOCUMENTO, DOCUMENTO, L("DOCUMENTO"),
                 L("SELECT * FROM CTE_DOCUMENTO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY SEQUENCIA"),
                 L("EMPRESA;NUMERO;SEQUENCIA"), true);
    CLIENTE.setConnection(&VIVudorov->CONEXAO);
    CLIENTE.setSQL(L("SELECT CLIENTE, RAZAO, CIDADE, ENDERECO, BAIRRO, NUMERO, CEP, CNPJ, INSCRICAO, DDD, "
                     "FONEI AS FONE FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
    DeclaracaoCalculo d;
    d.nome = L("DMCTe.CTe");
    d.campos = {CampoTexto("DIA_EMISSAO", 20),       CampoTexto("DIA_PREVISAO", 20),    CampoTexto("NOME_TRANSACAO", 60),
                CampoInteiro("TRANSACAO_DEBITO"),     CampoInteiro("TRANSACAO_CREDITO"), CampoTexto("NOME_EMITENTE", 100),
                CampoTexto("NOME_REMETENTE", 100),    CampoTexto("NOME_TOMADOR", 100),   CampoTexto("NOME_DESTINATARIO", 100),
                CampoTexto("NOME_ORIGEM", 80),        CampoTexto("NOME_DESTINO", 80),    CampoTexto("NOME_FORMA", 60),
                CampoTexto("NOME_ESPECIE", 60),       CampoTexto("NOME_PRODUTO", 100),   CampoTexto("NOME_MODELO", 60)};
    d.calcular = &TDMCTe::CTeCalcFields;
    InstalarCalculo(CTe, std::move(d));
}

int TDMCTe::CidadeDoCliente(int cliente)
{
    CLIENTE.setParam(QStringLiteral("CLIENTE"), cliente);
    CLIENTE.Open();
    const QVariant v = CLIENTE.value(QStringLiteral("CIDADE"));
    return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
}

void TDMCTe::CTeCalcFields(ClientDataSet &ds)
{
    data(ds, "EMISSAO", "DIA_EMISSAO");
    data(ds, "PREVISAO", "DIA_PREVISAO");
    const Row t = procurar("SELECT DESCRICAO, CONTA_DEBITO, CONTA_CREDITO FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :TRANSACAO",
                           {valor(ds, "EMPRESA"), valor(ds, "TRANSACAO")});
    definir(ds, "NOME_TRANSACAO", texto(t, 0));
    definir(ds, "TRANSACAO_DEBITO", texto(t, 1).toInt());
    definir(ds, "TRANSACAO_CREDITO", texto(t, 2).toInt());
    // the parties in the order issuer, sender, taker, recipient: the
    // customer look-up stays on the last one
    for (const auto &[campo, destino] : {std::pair{"EMITENTE", "NOME_EMITENTE"}, std::pair{"REMETENTE", "NOME_REMETENTE"},
                                         std::pair{"TOMADOR", "NOME_TOMADOR"}, std::pair{"DESTINATARIO", "NOME_DESTINATARIO"}}) {
        const int cliente = inteiro(ds, campo);
        definir(ds, destino, cliente ? texto(procurar("SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE", {cliente}), 0) : QString());
    }
    for (const auto &[campo, destino] : {std::pair{"CIDADE_ORIGEM", "NOME_ORIGEM"}, std::pair{"CIDADE_DESTINO", "NOME_DESTINO"}}) {
        const Row c = procurar("SELECT DESCRICAO, UF FROM CIDADE WHERE CIDADE = :CIDADE", {inteiro(ds, campo)});
        definir(ds, destino, c.empty() ? QString() : texto(c, 0) + QStringLiteral("-") + texto(c, 1));
    }
    definir(ds, "NOME_FORMA", texto(procurar("SELECT DESCRICAO FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {valor(ds, "FORMAPGTO")}), 0));
    definir(ds, "NOME_ESPECIE", texto(procurar("SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :ESPECIE", {valor(ds, "ESPECIE")}), 0));
    definir(ds, "NOME_PRODUTO", texto(procurar("SELECT DESCRICAO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO",
                                               {valor(ds, "EMPRESA"), valor(ds, "PRODUTO")}),
                                      0));
    definir(ds, "NOME_MODELO", texto(procurar("SELECT DESCRICAO FROM MODELO WHERE CODIGO = 46", {}), 0));
}

void CriarDMCTe()
{
    if (DMCTe)
        return;
    instancia() = std::make_unique<TDMCTe>();
    DMCTe = instancia().get();
}

void LiberarDMCTe()
{
    if (instancia() && DMCTe == instancia().get())
        DMCTe = nullptr;
    instancia().reset();
}
