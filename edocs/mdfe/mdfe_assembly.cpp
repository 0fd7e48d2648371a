#include "mdfe_assembly.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/korvat/korvat.h"
#include "core/utils/nfe_key.h"
#include "core/utils/text_routines.h"
#include "invoicing/nfe/nfe_shared_groups.h"
#include "invoicing/nfe/nfe_time_zone.h"
#include "invoicing/query_rows.h"

#include <QDir>
#include <QSaveFile>

#include <exception>

namespace {

using Linhas = LinhasConsulta;

QString digitos(const QString &s) { return SomenteNumeros(s); }

const char kSqlManifesto[] = "select * from MDFE where EMPRESA = :EMPRESA and NUMERO = :NUMERO";
const char kSqlConfiguracao[] =
    "select EMAIL, MDFE_AMBIENTE, MDFE_QRCODE from EMPRESA where EMPRESA = :EMPRESA";
// a city of the register with its IBGE code (the municipality's, else the city's own)
const char kSqlCidade[] = "select C.DESCRICAO, C.UF, coalesce(cast(M.IBGE as varchar(7)), C.CODIGO_IBGE) as IBGE "
                          "from CIDADE C left join MUNICIPIO M on M.CODIGO = C.CODIGO_MUNICIPIO where C.CIDADE = :CIDADE";
const char kSqlCarga[] = "select CIDADE from MDFE_CARGA where EMPRESA = :EMPRESA and NUMERO = :NUMERO order by CIDADE";
const char kSqlPercurso[] = "select UF from MDFE_PERCURSO where EMPRESA = :EMPRESA and NUMERO = :NUMERO";
const char kSqlDescarga[] =
    "select CIDADE, CHAVENFE from MDFE_DESCARGA where EMPRESA = :EMPRESA and NUMERO = :NUMERO order by CIDADE, CHAVENFE";
// each CT-e key with its CT-e's destination, when the company holds that CT-e
const char kSqlCTe[] =
    "select M.CHAVECTE, (select first 1 T.CIDADE_DESTINO from CTE T where T.EMPRESA = M.EMPRESA and "
    "(T.CHAVE = M.CHAVECTE or T.NUMERO = M.LCT_FISCAL) order by case when T.CHAVE = M.CHAVECTE then 0 else 1 end) "
    "as CIDADE from MDFE_CTE M where M.EMPRESA = :EMPRESA and M.NUMERO = :NUMERO order by M.CHAVECTE";
const char kSqlVeiculo[] = "select PLACA, TARA, CAPKG, RNTC, UF from VEICULO where EMPRESA = :EMPRESA and CODIGO = :CODIGO";
const char kSqlMotorista[] = "select NOME, CPF from MOTORISTA where EMPRESA = :EMPRESA and CODIGO = :CODIGO";

struct Cidade {
    QString nome, uf, ibge;
};

Cidade cidade(Connection &c, int codigo)
{
    Linhas l(c, kSqlCidade, {{"CIDADE", codigo}});
    return {l.t("DESCRICAO"), l.t("UF").toUpper(), l.t("IBGE")};
}

bool chaveFixada(int status)
{
    switch (status) {
    case 100: case 101: case 103: case 105: case 132: case 135: case 301: case 302:
        return true;
    default:
        return false;
    }
}

} // namespace

QString PastaXmlMDFe()
{
    try {
        return Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\"));
    } catch (const std::exception &) {
        return QDir::temp().filePath(QStringLiteral("xml/"));
    }
}

QString ChaveDoManifesto(const QString &chaveGravada, int status, const QString &uf, const QString &cnpj,
                         const QDate &emissao, const QString &modelo, const QString &serie, int numero)
{
    const QString gravada = chaveGravada.trimmed();
    if (chaveFixada(status) && gravada.size() == 44)
        return gravada;
    int codigo = 0;
    if (gravada.size() == 44) {
        const int antigo = gravada.mid(35, 8).toInt();
        if (CodigoNumericoNFeValido(antigo, numero))
            codigo = antigo;
    }
    if (codigo == 0)
        codigo = GerarCodigoNumericoNFe(numero);
    // the same fields give the same key: a key still right is kept
    return TMDFe::GerarChaveAcesso(uf, cnpj, emissao, modelo, serie, numero, 1, codigo);
}

DocumentoMDFe MontarDocumentoMDFe(Connection &c, int empresa, int numero, const QString &pasta, const QDateTime &agora)
{
    DocumentoMDFe r;
    Linhas m(c, kSqlManifesto, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (m.vazio()) {
        r.mensagens << QStringLiteral("Manifesto %1 não encontrado !!!").arg(numero);
        return r;
    }
    r.chave = m.t("CHAVE");
    if (r.chave.size() != 44) {
        r.mensagens << QStringLiteral("Chave de acesso inválida: grave o manifesto antes de transmiti-lo !!!");
        return r;
    }
    Linhas emp(c, kSqlEmitenteNFe, {{"EMPRESA", empresa}});
    if (emp.vazio()) {
        r.mensagens << QStringLiteral("Atenção: Cidade da empresa sem município, estado ou país !");
        return r;
    }
    Linhas cfg(c, kSqlConfiguracao, {{"EMPRESA", empresa}});
    DadosMDFe &d = r.dados;
    d.chave = r.chave;
    const QString ufEmpresa = emp.t("UF").toUpper();
    const int ambiente = AmbienteMDFe(cfg.t("MDFE_AMBIENTE"));

    TIdentificacao &i = d.ide;
    i.cUF = r.chave.left(2);
    i.tpAmb = QString::number(ambiente);
    i.serie = QString::number(m.i("SERIE"));
    i.nMDF = QString::number(m.i("MDFE"));
    i.cMDF = r.chave.mid(35, 8);
    i.cDV = r.chave.mid(43, 1);
    const QDateTime momento = agora.isValid() ? agora : QDateTime::currentDateTime();
    i.dhEmi = DataHoraNFe(ufEmpresa, m.data("EMISSAO"), momento.toTimeZone(ZonaDaUF(ufEmpresa)).time());
    i.procEmi = QStringLiteral("0"); // our own program: the layout 3.00 takes no other
    i.verProc = QStringLiteral("1.0.7");
    i.UFIni = m.t("UF_ORIGEM").toUpper();
    i.UFFim = m.t("UF_DESTINO").toUpper();

    Linhas carga(c, kSqlCarga, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    for (int k = 0; k < carga.count(); ++k) {
        carga.linha(k);
        const Cidade cid = cidade(c, carga.i("CIDADE"));
        d.carrega << TCarrega{cid.ibge, cid.nome};
    }
    Linhas percurso(c, kSqlPercurso, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    for (int k = 0; k < percurso.count(); ++k) {
        percurso.linha(k);
        d.percurso << TPercurso{percurso.t("UF").toUpper()};
    }

    TEmitente &e = d.emitente;
    e.CNPJ = digitos(emp.t("CNPJ"));
    e.IE = digitos(emp.t("IE"));
    e.xNome = emp.t("RAZAO");
    e.xFant = emp.t("FANTASIA");
    e.xLgr = emp.t("ENDERECO");
    e.nro = emp.t("NUMERO").isEmpty() ? QStringLiteral("S/N") : emp.t("NUMERO");
    e.xBairro = emp.t("BAIRRO");
    e.cMun = emp.inteiro("MUNICIPIO");
    e.xMun = emp.t("NOME_MUNICIPIO");
    e.CEP = digitos(emp.t("CEP"));
    e.UF = ufEmpresa;
    e.fone = nfe::Telefone(emp.t("DDD"), emp.t("FONE"), 12, true);
    e.email = cfg.t("EMAIL");

    TModal &mod = d.modal;
    Linhas veic(c, kSqlVeiculo, {{"EMPRESA", empresa}, {"CODIGO", m.i("VEICULO")}});
    if (veic.vazio()) {
        r.mensagens << QStringLiteral("Veículo %1 não cadastrado !!!").arg(m.i("VEICULO"));
        return r;
    }
    const QString rntrc = digitos(veic.t("RNTC"));
    mod.RNTRC = rntrc.isEmpty() ? QString() : PadL(rntrc.right(8), 8, QLatin1Char('0'));
    const QString ciot = digitos(m.t("CIOT"));
    mod.CIOT = ciot.isEmpty() ? QString() : PadL(ciot.right(12), 12, QLatin1Char('0'));
    mod.CNPJCIOT = e.CNPJ;
    mod.cInt = QString::number(m.i("VEICULO"));
    mod.placa = veic.t("PLACA").remove(QLatin1Char('-')).toUpper();
    mod.tara = veic.dec("TARA");
    mod.capKG = veic.dec("CAPKG");
    mod.UF = veic.t("UF").isEmpty() ? ufEmpresa : veic.t("UF").toUpper();
    Linhas cond(c, kSqlMotorista, {{"EMPRESA", empresa}, {"CODIGO", m.i("CONDUTOR")}});
    if (cond.vazio()) {
        r.mensagens << QStringLiteral("Condutor %1 não cadastrado !!!").arg(m.i("CONDUTOR"));
        return r;
    }
    mod.xNome = cond.t("NOME");
    mod.CPF = digitos(cond.t("CPF"));

    QList<LinhaDescarga> nfe, cte;
    Linhas desc(c, kSqlDescarga, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    for (int k = 0; k < desc.count(); ++k) {
        desc.linha(k);
        const Cidade cid = cidade(c, desc.i("CIDADE"));
        nfe << LinhaDescarga{QString::number(desc.i("CIDADE")), cid.ibge, cid.nome, desc.t("CHAVENFE")};
    }
    Linhas ctes(c, kSqlCTe, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    for (int k = 0; k < ctes.count(); ++k) {
        ctes.linha(k);
        int codigo = ctes.i("CIDADE");
        if (codigo == 0 && !nfe.isEmpty())
            codigo = nfe.last().cidade.toInt();
        if (codigo == 0) {
            r.mensagens << QStringLiteral("O CT-e %1 não tem cidade de destino: informe o descarregamento !!!")
                               .arg(ctes.t("CHAVECTE"));
            return r;
        }
        const Cidade cid = cidade(c, codigo);
        cte << LinhaDescarga{QString::number(codigo), cid.ibge, cid.nome, ctes.t("CHAVECTE")};
    }
    d.descarga = AgruparDescargas(nfe, cte);
    if (d.descarga.isEmpty()) {
        r.mensagens << QStringLiteral("Informe as cidades de descarregamento com as chaves das NF-e !!!");
        return r;
    }
    // the trip ends in the last unloading city
    r.cMunEncerramento = d.descarga.last().cMunDescarga;
    r.cUFEncerramento = r.cMunEncerramento.left(2);

    d.tot.qCTe = m.i("QCTE");
    d.tot.qNFe = m.i("QNFE");
    d.tot.vCarga = m.dec("VCARGA");
    d.tot.qCarga = m.dec("NCARGA");
    d.adic.infAdFisco = m.t("INFFISCO");
    d.adic.infCpl = m.t("INFCPL");
    const QString enderecoQR = cfg.t("MDFE_QRCODE").isEmpty() ? EnderecoQRCodeMDFe(ambiente) : cfg.t("MDFE_QRCODE");
    d.qrCode = QRCodeMDFe(enderecoQR, r.chave, i.tpAmb);

    r.xml = TMDFe::Gerar(d);
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        r.arquivo = QDir(pasta).filePath(r.chave + QStringLiteral("-mdfe.xml"));
        QSaveFile f(r.arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(r.xml) != r.xml.size() || !f.commit()) {
            r.mensagens << QStringLiteral("Não foi possível gravar o arquivo %1 !!!").arg(r.arquivo);
            r.arquivo.clear();
            return r;
        }
    }
    r.gerado = true;
    return r;
}
