// The desktop front end comes here.
