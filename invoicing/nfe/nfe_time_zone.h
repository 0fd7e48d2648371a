// The time of the electronic documents: the issuer's state names its zone in
// the system's time-zone database, and the date-times of the documents
// (dhEmi, dhSaiEnt, the events) carry that zone's offset at that moment,
// daylight-saving history included.
#pragma once
#pragma GCC visibility push(default)

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// the IANA zone of a state ("MG" -> America/Sao_Paulo, "AM" -> America/Manaus);
// Brasília time for an empty or unknown state
QTimeZone ZonaDaUF(const QString &uf);
// the offset of the state's zone at that moment, as "-03:00"
QString FusoHorarioUF(const QString &uf, const QDateTime &instante);
// a local date and time of the state written as the layout's date-time,
// "yyyy-MM-ddThh:mm:ss-03:00"
QString DataHoraNFe(const QString &uf, const QDate &data, const QTime &hora);
// the moment written in the state's zone, as DataHoraNFe
QString DataHoraNFe(const QString &uf, const QDateTime &instante);
#pragma GCC visibility pop
